// The real message boxes and file dialogs behind the window's dialog seam speak the interface
// language, their buttons too, and give back the button chosen.

#include "gui/common/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace kv;

namespace {

// Runs `look` on the modal dialog of type T as soon as it is shown.
template <typename T> void whenShown(std::function<void(T&)> look)
{
    QTimer::singleShot(0, [look] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        look(*dialog);
    });
}

QStringList buttonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (const QAbstractButton* button : box.buttons())
        texts.append(button->text());
    return texts;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void boxes_data()
    {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QStringList>("yesNo");
        QTest::addColumn<QStringList>("ok");
        QTest::newRow("English") << false << QStringList{"Yes", "No"} << QStringList{"OK"};
        QTest::newRow("Russian") << true << QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Нет")}
                                 << QStringList{QString::fromUtf8("ОК")};
    }

    void boxes()
    {
        QFETCH(bool, russian);
        QFETCH(QStringList, yesNo);
        QFETCH(QStringList, ok);
        QtDialogs dialogs;
        dialogs.setLanguage(russian ? Language::Russian : Language::English);

        // A question: Esc is No.
        QStringList shown;
        whenShown<QMessageBox>([&](QMessageBox& box) {
            shown = buttonTexts(box);
            QCOMPARE(box.text(), QStringLiteral("words"));
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        QVERIFY(!dialogs.question(nullptr, QStringLiteral("title"), QStringLiteral("words")));
        QCOMPARE(shown, yesNo);
        // Enter chooses the default, No too.
        whenShown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QVERIFY(!dialogs.question(nullptr, QStringLiteral("title"), QStringLiteral("words")));
        whenShown<QMessageBox>([](QMessageBox& box) { box.buttons().at(0)->click(); });
        QVERIFY(dialogs.question(nullptr, QStringLiteral("title"), QStringLiteral("words")));

        whenShown<QMessageBox>([&](QMessageBox& box) {
            shown = buttonTexts(box);
            QCOMPARE(box.icon(), QMessageBox::Critical);
            box.buttons().at(0)->click();
        });
        dialogs.critical(nullptr, QStringLiteral("title"), QStringLiteral("words"));
        QCOMPARE(shown, ok);
    }

    // Buttons of a message keep their order and texts; the index of the one clicked comes back, and
    // the escape button's when the box is closed.
    void messageButtons()
    {
        QtDialogs dialogs;
        const Message message{Message::Kind::Question, "title", "words", {"first", "second", "third"}, 0, 2};
        QStringList shown;
        whenShown<QMessageBox>([&](QMessageBox& box) {
            shown = buttonTexts(box);
            box.buttons().at(1)->click();
        });
        QCOMPARE(dialogs.showMessage(nullptr, message), 1);
        QCOMPARE(shown, QStringList({"first", "second", "third"}));
        whenShown<QMessageBox>([](QMessageBox& box) { box.close(); });
        QCOMPARE(dialogs.showMessage(nullptr, message), 2);
    }

    // Qt's own file dialog takes its words from the tables.
    void fileDialogs()
    {
        QtDialogs dialogs;
        dialogs.setLanguage(Language::Russian);
        QStringList labels;
        const auto look = [&labels](QFileDialog& dialog) {
            for (const auto label : {QFileDialog::Accept, QFileDialog::Reject, QFileDialog::FileName,
                                     QFileDialog::FileType, QFileDialog::LookIn})
                labels.append(dialog.labelText(label));
            dialog.reject();
        };
        whenShown<QFileDialog>(look);
        QVERIFY(dialogs.getOpenFileNames(nullptr, "open", QDir::tempPath(), {"All files (*)"}).isEmpty());
        whenShown<QFileDialog>(look);
        QVERIFY(dialogs.getSaveFileName(nullptr, "save", "a.txt", {"All files (*)"}).fileName.isEmpty());
        const QString cancel = QString::fromUtf8("Отмена"), name = QString::fromUtf8("Имя файла:"),
                      type = QString::fromUtf8("Тип файлов:"), folder = QString::fromUtf8("Папка:");
        QCOMPARE(labels, QStringList({QString::fromUtf8("Открыть"), cancel, name, type, folder,
                                      QString::fromUtf8("Сохранить"), cancel, name, type, folder}));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
