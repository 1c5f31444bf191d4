// The window's link commands: Options keeps the address as typed, Get report fetches into the last
// open folder and says so in the status bar. Every transfer goes to a server on 127.0.0.1.

#include "tests/support/TftpServer.h"
#include "tests/support/TestDialogs.h"
#include "gui/Forms.h"
#include "gui/TForm3.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;

class TestLinkCommands : public QObject
{
    Q_OBJECT
private slots:
    void optionsKeepsTheAddressOnOkOnly_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("typed");
        QTest::newRow("OK with a new address") << true << "10.1.2.3 ";
        QTest::newRow("OK unchanged") << true << "192.168.0.100";
        QTest::newRow("Cancel") << false << "10.9.9.9";
    }
    void optionsKeepsTheAddressOnOkOnly()
    {
        QFETCH(bool, ok);
        QFETCH(QString, typed);
        QTemporaryDir dir;
        TestDialogs dialogs;
        QString shownText;
        dialogs.onExec = [&](QDialog& d) {
            auto* edit = d.findChild<QLineEdit*>(QStringLiteral("EditIP"));
            shownText = edit->text();
            edit->setText(typed);
            return ok ? QDialog::Accepted : QDialog::Rejected;
        };
        auto form = createForms(dialogs, dir.path());
        form->LastIP = "192.168.0.100";
        form->Options1Click();
        QCOMPARE(shownText, QStringLiteral("192.168.0.100"));
        QCOMPARE(form->SettingsChanged, ok);
        QCOMPARE(QString::fromStdString(form->LastIP), ok ? typed : QStringLiteral("192.168.0.100"));
    }

    void getReportFetchesIntoTheLastOpenFolder()
    {
        TftpServer server;
        const QString why = server.start();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        server.offer(binary(3000));
        QTemporaryDir settings;
        QTemporaryDir target;
        TestDialogs dialogs;
        auto form = createForms(dialogs, settings.path());
        form->LastIP = "127.0.0.1";
        form->TesterPort = server.port();
        form->LastOpenPath = (target.path() + "/").toStdString();

        form->GetReport1Click();
        QCOMPARE(form->StatusBar1->currentMessage(),
                 QStringLiteral("Get report file from 127.0.0.1, please wait ... "));
        QTRY_VERIFY_WITH_TIMEOUT(form->StatusBar1->currentMessage().startsWith("Report "), 20000);
        const QStringList files = QDir(target.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(form->StatusBar1->currentMessage(), files.first());
        QVERIFY(QRegularExpression(R"(^Report \d{4}\.\d\d\.\d\d \d\d\.\d\d\.\d\d\.\d\d\.txt$)")
                    .match(files.first())
                    .hasMatch());
        QFile fetched(QDir(target.path()).filePath(files.first()));
        QVERIFY(fetched.open(QIODevice::ReadOnly));
        QCOMPARE(fetched.readAll(), binary(3000));
        QVERIFY(!form->SettingsChanged);
    }

    void getReportWithABadAddressStartsNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("blank") << "127.0.0.1 x";
        QTest::newRow("semicolon") << "127.0.0.1;x";
        QTest::newRow("ampersand") << "127.0.0.1&x";
        QTest::newRow("empty") << "";
    }
    void getReportWithABadAddressStartsNothing()
    {
        QFETCH(QString, address);
        QTemporaryDir settings;
        QTemporaryDir target;
        TestDialogs dialogs;
        auto form = createForms(dialogs, settings.path());
        form->LastIP = address.toStdString();
        form->TesterPort = freeLoopbackPort();
        form->LastOpenPath = target.path().toStdString();
        form->GetReport1Click();
        QCOMPARE(form->StatusBar1->currentMessage(), QString());
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }
};

QTEST_MAIN(TestLinkCommands)
#include "tst_linkcommands.moc"
