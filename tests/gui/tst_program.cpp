// The real program on an X server: it comes up, Esc ends it with status 0, and an unchanged run
// leaves no settings file behind.

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void escapeEndsTheProgram()
    {
        for (const char* tool : {"xvfb-run", "Xvfb", "xdotool"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("needs xvfb-run, Xvfb and xdotool");
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("kabview"));
        QVERIFY(QFile::copy(QStringLiteral(KABVIEW_EXE), program));

        // Start the program, wait for its window, focus it and press Esc; the script's status is the
        // program's. A program that does not end is killed, and the status says so.
        const QString script = QStringLiteral(R"(
"$1" & app=$!
win=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kabview$' | head -n 1)
[ -n "$win" ] || { kill $app; exit 90; }
xdotool windowfocus --sync "$win"
xdotool key Escape
i=0
while kill -0 $app 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done
kill $app 2>/dev/null
wait $app)");
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                   QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), program});
        QVERIFY(run.waitForFinished(150000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Kabview.ini"))));
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
