// Kabview: the viewer for the report files of the Vantrel cable tester. The command line is ignored.

#include "gui/Dialogs.h"
#include "gui/MainWindow.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The name the desktop shows for the program. No display name: X11 would append it to every
    // window caption ("Kabview - cable.txt   3 / 12" must read as it stands).
    QApplication::setApplicationName(QStringLiteral("Kabview"));
    try {
        kv::QtDialogs dialogs;
        kv::MainWindow window(dialogs);
        window.show();
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Kabview"), QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
