// The Options dialog, driven by keys and clicks as a user would.

#include "gui/tester/TesterAddressDialog.h"
#include "tests/support/Widgets.h"
#include "texts/TextTables.h"

#include <QtTest>

#include <QGroupBox>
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
                               const QString& caption = "IP address")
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
    const auto result = dialog.run(lastIP, caption);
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

} // namespace

class TestOptions : public QObject
{
    Q_OBJECT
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
        QVERIFY(part<QPushButton>(dialog, "cancelButton")->isDefault());
        QVERIFY(!part<QPushButton>(dialog, "okButton")->isDefault());
    }

    // Enter anywhere but on OK closes with Cancel; the address is kept only through OK.
    void enterCancels_data()
    {
        QTest::addColumn<bool>("typeFirst");
        QTest::newRow("at once") << false;
        QTest::newRow("in the text box after typing") << true;
    }
    void enterCancels()
    {
        QFETCH(bool, typeFirst);
        TesterAddressDialog dialog;
        const auto result = runWith(dialog, "192.168.1.100", [typeFirst](TesterAddressDialog& d) {
            QCOMPARE(QApplication::focusWidget(), part<QPushButton>(d, "cancelButton"));
            if (typeFirst) {
                QTest::mouseClick(part<QLineEdit>(d, "addressEdit"), Qt::LeftButton);
                QCOMPARE(QApplication::focusWidget(), part<QLineEdit>(d, "addressEdit"));
                part<QLineEdit>(d, "addressEdit")->selectAll();
                QTest::keyClicks(part<QLineEdit>(d, "addressEdit"), "10.0.0.9");
            }
            press(Qt::Key_Return);
        });
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!result);
    }

    void escCancelsFromEveryControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("text box") << "addressEdit";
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

    // OK gives the text back exactly as typed, unchecked; an unchanged one counts as a change too.
    void okKeepsTextAsTyped_data()
    {
        QTest::addColumn<QString>("typed"); // empty: leave the text as shown
        QTest::addColumn<bool>("enterOnOk");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unchanged") << "" << false << "192.168.1.100";
        QTest::newRow("blanks and a semicolon kept") << " 10.0.0.5 ;x" << false << " 10.0.0.5 ;x";
        QTest::newRow("Enter with OK focused") << "tester.lan" << true << "tester.lan";
    }
    void okKeepsTextAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enterOnOk);
        QFETCH(QString, expected);
        TesterAddressDialog dialog;
        const auto result = runWith(dialog, "192.168.1.100", [&](TesterAddressDialog& d) {
            if (!typed.isEmpty()) {
                part<QLineEdit>(d, "addressEdit")->setFocus();
                part<QLineEdit>(d, "addressEdit")->selectAll();
                QTest::keyClicks(part<QLineEdit>(d, "addressEdit"), typed);
            }
            if (enterOnOk) {
                part<QPushButton>(d, "okButton")->setFocus();
                press(Qt::Key_Return);
            } else {
                QTest::mouseClick(part<QPushButton>(d, "okButton"), Qt::LeftButton);
            }
        });
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(result);
        QCOMPARE(*result, expected);
    }

    void emptiedAddressIsKept()
    {
        TesterAddressDialog dialog;
        const auto result = runWith(dialog, "192.168.1.100", [](TesterAddressDialog& d) {
            part<QLineEdit>(d, "addressEdit")->clear();
            QTest::mouseClick(part<QPushButton>(d, "okButton"), Qt::LeftButton);
        });
        QVERIFY(result);
        QCOMPARE(*result, QString());
    }

    // The window runs its dialogs through a seam that tests answer without a screen.
    void runsThroughTheWindowsSeam_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(QDialog::Accepted);
        QTest::newRow("Cancel") << int(QDialog::Rejected);
    }
    void runsThroughTheWindowsSeam()
    {
        QFETCH(int, answer);
        TesterAddressDialog dialog;
        QString seen;
        QDialog* shown = nullptr;
        const auto result = dialog.run("192.168.1.100", "IP address", [&](QDialog& d) {
            seen = part<QGroupBox>(dialog, "addressFrame")->title() + "|" +
                   part<QLineEdit>(dialog, "addressEdit")->text();
            shown = &d;
            part<QLineEdit>(dialog, "addressEdit")->setText("10.9.8.7");
            return answer;
        });
        QCOMPARE(shown, static_cast<QDialog*>(&dialog));
        QCOMPARE(seen, QString("IP address|192.168.1.100"));
        QCOMPARE(result, answer == QDialog::Accepted ? std::optional<QString>("10.9.8.7") : std::nullopt);
    }

    // Every showing starts afresh: the frame in the current language, the stored address, focus on
    // Cancel; the window's own texts never change with the language.
    void eachShowingStartsAfresh()
    {
        TesterAddressDialog dialog;
        runWith(
            dialog, "192.168.1.100",
            [](TesterAddressDialog& d) {
                QCOMPARE(part<QGroupBox>(d, "addressFrame")->title(), QString("IP address"));
                QTest::keyClicks(part<QLineEdit>(d, "addressEdit"), "junk");
                part<QPushButton>(d, "okButton")->setFocus();
                press(Qt::Key_Escape);
            },
            loadText("MENU_DEVICEIP", Language::English));

        QString shownText;
        const auto result = runWith(
            dialog, "10.1.1.1",
            [&shownText](TesterAddressDialog& d) {
                QCOMPARE(QApplication::focusWidget(), part<QPushButton>(d, "cancelButton"));
                shownText = part<QLineEdit>(d, "addressEdit")->text();
                press(Qt::Key_Return);
            },
            loadText("MENU_DEVICEIP", Language::Russian));
        QVERIFY(!result);
        QCOMPARE(shownText, QString("10.1.1.1"));
        QCOMPARE(part<QGroupBox>(dialog, "addressFrame")->title(), QString::fromUtf8("IP адрес"));
        QCOMPARE(dialog.windowTitle(), QString("Options"));
        QCOMPARE(part<QPushButton>(dialog, "okButton")->text(), QString("OK"));
        QCOMPARE(part<QPushButton>(dialog, "cancelButton")->text(), QString("Cancel"));
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
