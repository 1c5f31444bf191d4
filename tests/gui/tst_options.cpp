// The Options dialog, driven by keys and clicks as a user would.

#include "gui/TForm3.h"
#include "texts/TextTables.h"

#include <QtTest>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace kv;

namespace {

constexpr int CLOSED_BY_TEST_GUARD = 99;

using Action = std::function<void(TForm3&)>;

// Runs the dialog as the Options command does and acts on it once it is up. A dialog the action
// leaves open is closed with a result of its own, so that it never passes for Cancel.
std::optional<QString> runWith(TForm3& dialog, const QString& lastIP, const Action& act,
                               const QString& caption = "IP address")
{
    const auto running = std::make_shared<bool>(true); // this showing, not a later one
    QTimer::singleShot(0, &dialog, [&dialog, act, running] {
        struct Guard
        {
            TForm3& d;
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
        TForm3 dialog;
        QCOMPARE(dialog.windowTitle(), QString("Options"));
        QCOMPARE(dialog.findChild<QGroupBox*>("GroupBox1"), dialog.GroupBox1);
        QCOMPARE(dialog.findChild<QLineEdit*>("EditIP"), dialog.EditIP);
        QCOMPARE(dialog.findChild<QPushButton*>("ButtonOK"), dialog.ButtonOK);
        QCOMPARE(dialog.findChild<QPushButton*>("ButtonCANCEL"), dialog.ButtonCANCEL);
        QCOMPARE(dialog.EditIP->parentWidget(), dialog.GroupBox1);
        QCOMPARE(dialog.ButtonOK->text(), QString("OK"));
        QCOMPARE(dialog.ButtonCANCEL->text(), QString("Cancel"));
        QVERIFY(dialog.ButtonCANCEL->isDefault());
        QVERIFY(!dialog.ButtonOK->isDefault());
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
        TForm3 dialog;
        const auto result = runWith(dialog, "192.168.1.100", [typeFirst](TForm3& d) {
            QCOMPARE(QApplication::focusWidget(), d.ButtonCANCEL);
            if (typeFirst) {
                QTest::mouseClick(d.EditIP, Qt::LeftButton);
                QCOMPARE(QApplication::focusWidget(), d.EditIP);
                d.EditIP->selectAll();
                QTest::keyClicks(d.EditIP, "10.0.0.9");
            }
            press(Qt::Key_Return);
        });
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!result);
    }

    void escCancelsFromEveryControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("text box") << "EditIP";
        QTest::newRow("OK") << "ButtonOK";
        QTest::newRow("Cancel") << "ButtonCANCEL";
    }
    void escCancelsFromEveryControl()
    {
        QFETCH(QString, control);
        TForm3 dialog;
        const auto result = runWith(dialog, "192.168.1.100", [control](TForm3& d) {
            QTest::keyClicks(d.EditIP, "7");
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
        TForm3 dialog;
        const auto result = runWith(dialog, "192.168.1.100", [&](TForm3& d) {
            if (!typed.isEmpty()) {
                d.EditIP->setFocus();
                d.EditIP->selectAll();
                QTest::keyClicks(d.EditIP, typed);
            }
            if (enterOnOk) {
                d.ButtonOK->setFocus();
                press(Qt::Key_Return);
            } else {
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            }
        });
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(result);
        QCOMPARE(*result, expected);
    }

    void emptiedAddressIsKept()
    {
        TForm3 dialog;
        const auto result = runWith(dialog, "192.168.1.100", [](TForm3& d) {
            d.EditIP->clear();
            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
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
        TForm3 dialog;
        QString seen;
        QDialog* shown = nullptr;
        const auto result = dialog.run("192.168.1.100", "IP address", [&](QDialog& d) {
            seen = dialog.GroupBox1->title() + "|" + dialog.EditIP->text();
            shown = &d;
            dialog.EditIP->setText("10.9.8.7");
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
        TForm3 dialog;
        runWith(
            dialog, "192.168.1.100",
            [](TForm3& d) {
                QCOMPARE(d.GroupBox1->title(), QString("IP address"));
                QTest::keyClicks(d.EditIP, "junk");
                d.ButtonOK->setFocus();
                press(Qt::Key_Escape);
            },
            loadText("MENU_DEVICEIP", Language::English));

        QString shownText;
        const auto result = runWith(
            dialog, "10.1.1.1",
            [&shownText](TForm3& d) {
                QCOMPARE(QApplication::focusWidget(), d.ButtonCANCEL);
                shownText = d.EditIP->text();
                press(Qt::Key_Return);
            },
            loadText("MENU_DEVICEIP", Language::Russian));
        QVERIFY(!result);
        QCOMPARE(shownText, QString("10.1.1.1"));
        QCOMPARE(dialog.GroupBox1->title(), QString::fromUtf8("IP адрес"));
        QCOMPARE(dialog.windowTitle(), QString("Options"));
        QCOMPARE(dialog.ButtonOK->text(), QString("OK"));
        QCOMPARE(dialog.ButtonCANCEL->text(), QString("Cancel"));
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
