// The real program: on an X server it comes up, Esc ends it with status 0, an unchanged run leaves no
// settings file behind, and the files of its command line are listed; --help, --version and a usage
// error answer without any display.

#include "base/Version.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/Fixtures.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using kv::test::writeWhole;

namespace {

bool hasXTools()
{
    for (const char* tool : {"xvfb-run", "Xvfb", "xdotool", "xprop"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

// Runs `script` with sh under a fresh X server, passing `arguments` as $1...; gives its exit status.
int runOnXServer(const QString& script, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral("xvfb-run"),
              QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                          QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh")} +
                  arguments);
    if (!run.waitForFinished(150000) || run.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = run.readAllStandardOutput();
    return run.exitCode();
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void escapeEndsTheProgram()
    {
        if (!hasXTools())
            QSKIP("needs xvfb-run, Xvfb, xdotool and xprop");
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
        QCOMPARE(runOnXServer(script, {program}), 0);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Kabview.ini"))));
    }

    // Two report files and a missing one on the command line: the first is selected and shown, the
    // window carries the program's icon, and the keys End and Up walk to the other two files, each
    // listed (the missing one without reports).
    void commandLineFilesAreListed()
    {
        if (!hasXTools())
            QSKIP("needs xvfb-run, Xvfb, xdotool and xprop");
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("kabview"));
        QVERIFY(QFile::copy(QStringLiteral(KABVIEW_EXE), program));
        const QString first = dir.filePath("first.txt");
        QVERIFY(writeWhole(first, fixture::textReport("100001") + fixture::textReport("100002")));
        const QString second = dir.filePath("second.txt");
        QVERIFY(writeWhole(second, fixture::textReport("200001") + fixture::textReport("200002") +
                                       fixture::textReport("200003")));
        const QString script = QStringLiteral(R"(
"$1" "$2" "$3" "$4" & app=$!
win=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kabview - ' | head -n 1)
[ -n "$win" ] || { kill $app; exit 90; }
sleep 0.5
xdotool getwindowname "$win"
xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (16 x 16)' && echo "icon"
xdotool windowfocus --sync "$win"
xdotool key End; sleep 0.5; xdotool getwindowname "$win"
xdotool key Up; sleep 0.5; xdotool getwindowname "$win"
xdotool key Escape
i=0
while kill -0 $app 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done
kill $app 2>/dev/null
wait $app)");
        QByteArray output;
        QCOMPARE(runOnXServer(script, {program, first, second, dir.filePath("missing.txt")}, &output), 0);
        QCOMPARE(output, QByteArray("Kabview - first.txt   2\n"
                                    "icon\n"
                                    "Kabview - missing.txt   0\n"
                                    "Kabview - second.txt   3 / 3\n"));
    }

    // The information options need no display at all; an unknown option is a usage error.
    void informationOptionsAndUsageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("--help") << QStringList{"--help"} << 0
                                << QByteArray("Usage: kabview [OPTION]... [FILE]...\n") << QByteArray();
        QTest::newRow("-h after a file")
            << QStringList{"a.txt", "-h"} << 0 << QByteArray("Usage: kabview [OPTION]... [FILE]...\n")
            << QByteArray();
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << QByteArray("kabview " KABVIEW_VERSION "\n") << QByteArray();
        QTest::newRow("unknown option") << QStringList{"-platform", "offscreen", "--bogus"} << 2
                                        << QByteArray() << QByteArray("kabview: unknown option '--bogus'\n");
    }
    void informationOptionsAndUsageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(KABVIEW_EXE), arguments);
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), status);
        const QByteArray stdoutText = run.readAllStandardOutput();
        QVERIFY2(stdoutText.startsWith(out), stdoutText.constData());
        if (!err.isEmpty())
            QVERIFY2(run.readAllStandardError().contains(err), "usage error not named");
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
