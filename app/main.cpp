// Kabview: the viewer for the report files of the Vantrel cable tester. `kabview [FILE...]` opens the
// files given as a drop on the window opens them; --help and --version answer on standard output.

#include "base/Version.h"
#include "gui/MainWindow.h"
#include "gui/common/Dialogs.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

namespace {

constexpr int EXIT_USAGE = 2;
// The window could not go on (it was never made, or an error ended it): said in a message box.
constexpr int EXIT_BROKEN = 1;

void printUsage(std::FILE* out)
{
    std::fputs("Usage: kabview [OPTION]... [FILE]...\n"
               "Opens the report files of the Vantrel cable tester (text or binary) in the Kabview window.\n"
               "\n"
               "  -h, --help     show this help and end\n"
               "  -v, --version  show the program's version and end\n"
               "  --             every argument after it is a FILE, even one starting with a dash\n"
               "\n"
               "Qt's own options, such as -platform NAME and -style NAME, are understood as well.\n",
               out);
}

// --help and --version before "--" answer at once, before any window system is needed, so that they
// also work without a display. Gives the exit status when one of them was given.
std::optional<int> answerInformationOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printUsage(stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            std::printf("kabview %s\n", KABVIEW_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    return std::nullopt;
}

// The files of a command line that Qt has taken its own options from; an option of ours it does not
// know is a usage error, named in `error`.
QStringList filesOf(const QStringList& arguments, QString& error)
{
    QStringList files;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (options && argument == QLatin1String("--"))
            options = false;
        else if (options && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-"))
            error = QStringLiteral("unknown option '%1'").arg(argument);
        else
            files.append(argument);
    }
    return files;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/kabview-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status = answerInformationOption(argc, argv))
        return *status;

    QApplication app(argc, argv);
    // The name the desktop shows for the program and the window's class. No display name: X11 would
    // append it to every window caption ("Kabview - cable.txt   3 / 12" must read as it stands).
    QApplication::setApplicationName(QStringLiteral("Kabview"));
    QApplication::setApplicationVersion(QStringLiteral(KABVIEW_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(KABVIEW_APP_ID));
    QApplication::setWindowIcon(programIcon());

    QString error;
    const QStringList files = filesOf(QApplication::arguments(), error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "kabview: %s\nTry 'kabview --help'.\n", error.toLocal8Bit().constData());
        return EXIT_USAGE;
    }
    try {
        kv::QtDialogs dialogs;
        kv::MainWindow window(dialogs);
        window.show();
        if (!files.isEmpty())
            window.openFiles(files);
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Kabview"), QString::fromLocal8Bit(e.what()));
    }
    return EXIT_BROKEN;
}
