// The Options dialog, driven by keys and clicks as a user would; its connection test asks TFTP
// servers on 127.0.0.1.

#include "gui/tester/TesterAddressDialog.h"
#include "tests/support/FetchFolder.h"
#include "tests/support/MisbehavingTftpServer.h"
#include "tests/support/Widgets.h"
#include "texts/TextTables.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

constexpr int CLOSED_BY_TEST_GUARD = 99;

using Action = std::function<void(TesterAddressDialog&)>;

// Runs the dialog as the Options command does and acts on it once it is up. A dialog the action
// leaves open is closed with a result of its own, so that it never passes for Cancel.
std::optional<QString> runWith(TesterAddressDialog& dialog, const QString& lastIP, const Action& act,
                               Language language = Language::English)
{
    const auto running = std::make_shared<bool>(true); // this showing, not a later one
    QTimer::singleShot(0, &dialog, [&dialog, act, running] {
        struct Guard
        {
            TesterAddressDialog& d;
            std::shared_ptr<bool> running;
            ~Guard()
            {
                QTimer::singleShot(0, &d, [&dialog = d, running = running] {
                    if (*running && dialog.isVisible())
                        dialog.done(CLOSED_BY_TEST_GUARD);
                });
            }
        } guard{dialog, running};
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        act(dialog);
    });
    const auto result = dialog.run(lastIP, language);
    *running = false;
    return result;
}

// A control of the dialog by its name.
template <typename T> T* part(TesterAddressDialog& dialog, const char* name)
{
    return findNamed<T>(&dialog, QLatin1String(name));
}

void press(Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key);
}

// Replaces the address shown with `typed`, as a user typing over the selected text does.
void type(TesterAddressDialog& dialog, const QString& typed)
{
    auto* edit = part<QLineEdit>(dialog, "addressEdit");
    edit->setFocus();
    edit->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, typed);
}

QString words(TesterAddressDialog& dialog)
{
    return part<QLabel>(dialog, "addressWords")->text();
}

} // namespace

class TestOptions : public QObject
{
    Q_OBJECT

    FetchServers servers;
    bool serving = false;

private slots:

    void controls()
    {
        TesterAddressDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("Options"));
        QCOMPARE(dialog.objectName(), QString("testerAddressDialog"));
        QCOMPARE(part<QLineEdit>(dialog, "addressEdit")->parentWidget(),
                 part<QGroupBox>(dialog, "addressFrame"));
        QCOMPARE(part<QPushButton>(dialog, "okButton")->text(), QString("OK"));
        QCOMPARE(part<QPushButton>(dialog, "cancelButton")->text(), QString("Cancel"));
        QVERIFY(part<QPushButton>(dialog, "okButton")->isDefault());
        QVERIFY(!part<QPushButton>(dialog, "cancelButton")->isDefault());
    }

    // Enter keeps what was typed: OK is the default; only a focused Cancel takes Enter for itself.
    void enterKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("typed"); // empty: leave the address as shown
        QTest::addColumn<QString>("focus"); // the control Enter is pressed on
        QTest::addColumn<QString>("kept");  // empty: cancelled
        QTest::newRow("at once") << ""
                                 << "addressEdit"
                                 << "192.168.1.100";
        QTest::newRow("a new address") << "10.0.0.9"
                                       << "addressEdit"
                                       << "10.0.0.9";
        QTest::newRow("a host name") << "vantrel-7.lan"
                                     << "addressEdit"
                                     << "vantrel-7.lan";
        QTest::newRow("on OK") << "10.0.0.9"
                               << "okButton"
                               << "10.0.0.9";
        QTest::newRow("on Cancel") << "10.0.0.9"
                                   << "cancelButton"
                                   << "";
    }
    void enterKeepsWhatWasTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, focus);
        QFETCH(QString, kept);
        TesterAddressDialog dialog;
        const auto result = runWith(dialog, "192.168.1.100", [&](TesterAddressDialog& d) {
            // The address shown is selected, ready to be typed over.
            QCOMPARE(QApplication::focusWidget(), part<QLineEdit>(d, "addressEdit"));
            QCOMPARE(part<QLineEdit>(d, "addressEdit")->selectedText(), QString("192.168.1.100"));
            if (!typed.isEmpty())
                type(d, typed);
            d.findChild<QWidget*>(focus)->setFocus();
            press(Qt::Key_Return);
        });
        QCOMPARE(result.value_or(QString()), kept);
        QCOMPARE(dialog.result(), int(kept.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
    }

    // An address that is neither an IPv4 address nor a host name is refused before the dialog
    // closes, with the reason in the interface language; the old address stays.
    void badAddressIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a number above 255") << "192.168.1.300" << Language::English
                                            << "“192.168.1.300” is neither an IPv4 address (such as "
                                               "192.168.0.100) nor a host name.";
        QTest::newRow("a blank after it")
            << "10.0.0.5 " << Language::English
            << "“10.0.0.5 ” is neither an IPv4 address (such as 192.168.0.100) nor a host name.";
        QTest::newRow("a port") << "10.0.0.5:69" << Language::English
                                << "“10.0.0.5:69” is neither an IPv4 address (such as 192.168.0.100) nor "
                                   "a host name.";
        QTest::newRow("a semicolon, in Russian")
            << "10.0.0.5;x" << Language::Russian
            << QString::fromUtf8("«10.0.0.5;x» — не IPv4-адрес (например, 192.168.0.100) и не имя узла.");
        QTest::newRow("nothing")
            << "" << Language::English
            << "Type the tester's IPv4 address (such as 192.168.0.100) or its host name.";
        QTest::newRow("nothing, in Russian")
            << "" << Language::Russian
            << QString::fromUtf8("Введите IPv4-адрес прибора (например, 192.168.0.100) или имя узла.");
    }
    void badAddressIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(Language, language);
        QFETCH(QString, reason);
        TesterAddressDialog dialog;
        bool stayed = false;
        QString said;
        const auto result = runWith(
            dialog, "192.168.1.100",
            [&](TesterAddressDialog& d) {
                type(d, typed);
                press(Qt::Key_Return);                                               // Enter
                QTest::mouseClick(part<QPushButton>(d, "okButton"), Qt::LeftButton); // and OK
                stayed = d.isVisible();
                said = words(d);
                // The text is selected again, to be typed over.
                QCOMPARE(QApplication::focusWidget(), part<QLineEdit>(d, "addressEdit"));
                QCOMPARE(part<QLineEdit>(d, "addressEdit")->selectedText(), typed);
                press(Qt::Key_Escape);
            },
            language);
        QVERIFY(stayed);
        QCOMPARE(said, reason);
        QVERIFY(!result);
    }

    void escCancelsFromEveryControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("text box") << "addressEdit";
        QTest::newRow("Test connection") << "testButton";
        QTest::newRow("OK") << "okButton";
        QTest::newRow("Cancel") << "cancelButton";
    }
    void escCancelsFromEveryControl()
    {
        QFETCH(QString, control);
        TesterAddressDialog dialog;
        const auto result = runWith(dialog, "192.168.1.100", [control](TesterAddressDialog& d) {
            QTest::keyClicks(part<QLineEdit>(d, "addressEdit"), "7");
            d.findChild<QWidget*>(control)->setFocus();
            QCOMPARE(QApplication::focusWidget()->objectName(), control);
            press(Qt::Key_Escape);
        });
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!result);
    }

    // OK takes an address as typed, also unchanged, which counts as a change too.
    void okKeepsTextAsTyped_data()
    {
        QTest::addColumn<QString>("typed"); // empty: leave the text as shown
        QTest::addColumn<QString>("expected");
        QTest::newRow("unchanged") << ""
                                   << "192.168.1.100";
        QTest::newRow("capitals kept") << "Vantrel-7.LAN"
                                       << "Vantrel-7.LAN";
    }
    void okKeepsTextAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        TesterAddressDialog dialog;
        const auto result = runWith(dialog, "192.168.1.100", [&](TesterAddressDialog& d) {
            if (!typed.isEmpty())
                type(d, typed);
            QTest::mouseClick(part<QPushButton>(d, "okButton"), Qt::LeftButton);
        });
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(result);
        QCOMPARE(*result, expected);
    }

    // "Test connection" asks the tester at the typed address whether it answers, without closing
    // the dialog, and says what it found in the interface language.
    void testConnection_data()
    {
        QTest::addColumn<QString>("peer"); // "offering", "empty", "silent", "nobody"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("asked"); // whether the peer was asked at all
        QTest::newRow("offers its report")
            << "offering"
            << "127.0.0.1" << Language::English
            << "The tester at 127.0.0.1 answers and offers its report file." << true;
        QTest::newRow("in Russian") << "offering"
                                    << "127.0.0.1" << Language::Russian
                                    << QString::fromUtf8(
                                           "Прибор по адресу 127.0.0.1 отвечает и предлагает файл отчётов.")
                                    << true;
        QTest::newRow("holds no report file")
            << "empty"
            << "127.0.0.1" << Language::English << "The tester at 127.0.0.1 answers but holds no report file."
            << true;
        QTest::newRow("never answers") << "silent"
                                       << "127.0.0.1" << Language::English
                                       << "No connection: the tester at 127.0.0.1 does not answer" << true;
        QTest::newRow("never answers, in Russian")
            << "silent"
            << "127.0.0.1" << Language::Russian
            << QString::fromUtf8("Нет связи: прибор по адресу 127.0.0.1 не отвечает") << true;
        QTest::newRow("nothing listens") << "nobody"
                                         << "127.0.0.1" << Language::English
                                         << "No connection: the tester at 127.0.0.1 does not answer" << false;
        QTest::newRow("not an address asks nothing")
            << "silent"
            << "127.0.0.1;x" << Language::English
            << "“127.0.0.1;x” is neither an IPv4 address (such as 192.168.0.100) nor a host name." << false;
    }
    void testConnection()
    {
        QFETCH(QString, peer);
        QFETCH(QString, typed);
        QFETCH(Language, language);
        QFETCH(QString, said);
        QFETCH(bool, asked);
        if (!serving) {
            servers.start(); // skips where in.tftpd cannot run
            serving = true;
        }
        MisbehavingTftpServer silent({}, MisbehavingTftpServer::Behaviour::Silent);
        const quint16 port = peer == "offering" ? servers.offering.port()
                             : peer == "empty"  ? servers.empty.port()
                             : peer == "silent" ? silent.port()
                                                : freeLoopbackPort();
        TesterAddressDialog dialog(port);
        FetchOptions options;
        options.connectTimeoutMs = 300;
        dialog.setTestOptions(options);
        QString shown;
        bool open = false;
        const auto result = runWith(
            dialog, "192.168.1.100",
            [&](TesterAddressDialog& d) {
                type(d, typed);
                QTest::mouseClick(part<QPushButton>(d, "testButton"), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(part<QPushButton>(d, "testButton")->isEnabled(), 15000);
                shown = words(d);
                open = d.isVisible();
                press(Qt::Key_Escape);
            },
            language);
        QCOMPARE(shown, said);
        QVERIFY(open);
        QVERIFY(!result); // Esc afterwards: the test changes no address
        if (peer == "silent")
            QCOMPARE(silent.requested(), asked);
    }

    // Closing the dialog while a test waits for a silent tester ends the test at once.
    void closingEndsATest()
    {
        MisbehavingTftpServer silent({}, MisbehavingTftpServer::Behaviour::Silent);
        TesterAddressDialog dialog(silent.port());
        QElapsedTimer closing;
        const auto result = runWith(dialog, "127.0.0.1", [&](TesterAddressDialog& d) {
            QTest::mouseClick(part<QPushButton>(d, "testButton"), Qt::LeftButton);
            QTRY_VERIFY(silent.requested());
            closing.start();
            press(Qt::Key_Escape);
        });
        QVERIFY(!result);
        // The connect timeout alone would take 5 seconds.
        QVERIFY2(closing.elapsed() < 2500, qPrintable(QString::number(closing.elapsed())));
    }

    // The window runs its dialogs through a seam that tests answer without a screen; an OK from the
    // seam takes only what the dialog itself would.
    void runsThroughTheWindowsSeam_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        QTest::newRow("OK") << int(QDialog::Accepted) << "10.9.8.7" << true;
        QTest::newRow("OK with no address") << int(QDialog::Accepted) << "10.9.8.7 x" << false;
        QTest::newRow("Cancel") << int(QDialog::Rejected) << "10.9.8.7" << false;
    }
    void runsThroughTheWindowsSeam()
    {
        QFETCH(int, answer);
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        TesterAddressDialog dialog;
        QString seen;
        QDialog* shown = nullptr;
        const auto result = dialog.run("192.168.1.100", Language::English, [&](QDialog& d) {
            seen = part<QGroupBox>(dialog, "addressFrame")->title() + "|" +
                   part<QLineEdit>(dialog, "addressEdit")->text();
            shown = &d;
            part<QLineEdit>(dialog, "addressEdit")->setText(typed);
            return answer;
        });
        QCOMPARE(shown, static_cast<QDialog*>(&dialog));
        QCOMPARE(seen, QString("IP address|192.168.1.100"));
        QCOMPARE(result, kept ? std::optional<QString>(typed) : std::nullopt);
    }

    // Every showing starts afresh: the frame and the words in the current language, the stored
    // address selected, nothing said; the window's own caption, OK and Cancel never change.
    void eachShowingStartsAfresh()
    {
        TesterAddressDialog dialog;
        runWith(dialog, "192.168.1.100", [](TesterAddressDialog& d) {
            QCOMPARE(part<QGroupBox>(d, "addressFrame")->title(), QString("IP address"));
            QCOMPARE(part<QPushButton>(d, "testButton")->text(), QString("Test connection"));
            type(d, "junk;");
            press(Qt::Key_Return); // refused, said
            QVERIFY(!words(d).isEmpty());
            press(Qt::Key_Escape);
        });

        QString shownText;
        QString said = "-";
        const auto result = runWith(
            dialog, "10.1.1.1",
            [&](TesterAddressDialog& d) {
                shownText = part<QLineEdit>(d, "addressEdit")->selectedText();
                said = words(d);
                press(Qt::Key_Escape);
            },
            Language::Russian);
        QVERIFY(!result);
        QCOMPARE(shownText, QString("10.1.1.1"));
        QCOMPARE(said, QString());
        QCOMPARE(part<QGroupBox>(dialog, "addressFrame")->title(), QString::fromUtf8("IP адрес"));
        QCOMPARE(part<QPushButton>(dialog, "testButton")->text(), QString::fromUtf8("Проверить связь"));
        QCOMPARE(dialog.windowTitle(), QString("Options"));
        QCOMPARE(part<QPushButton>(dialog, "okButton")->text(), QString("OK"));
        QCOMPARE(part<QPushButton>(dialog, "cancelButton")->text(), QString("Cancel"));
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
