// A real drag with the mouse: the main window on an X server of its own (Xvfb), the pointer moved by
// xdotool from a report of one file onto another file, "Copy" clicked in the menu that the drop opens.

#include "gui/MainWindow.h"
#include "gui/common/Dialogs.h"
#include "gui/tree/ReportTree.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TreeItems.h"
#include "tests/support/Widgets.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDrag>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

// An Xvfb of this test's own on a display that the server picks itself; stopped by its process id.
class XServer
{
public:
    // Starts the server when Xvfb and xdotool are both there; `problem` says why not otherwise.
    void start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            missing = true;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            problem = "no pipe";
            return;
        }
        const std::string program = QFile::encodeName(xvfb).toStdString();
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (m_pid < 0 || number.empty()) {
            problem = "Xvfb did not start";
            return;
        }
        display = QByteArray(":") + QByteArray::fromStdString(number);
    }

    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    bool missing = false;
    QByteArray problem;
    QByteArray display;

private:
    pid_t m_pid = -1;
};

XServer server;

// Waits for xdotool to finish, letting the window work meanwhile.
bool finished(QProcess& xdotool)
{
    const QDeadlineTimer deadline(20000);
    while (xdotool.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    return xdotool.state() == QProcess::NotRunning && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

QStringList moveTo(QPoint p)
{
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
            QString::number(p.y())};
}

} // namespace

class TestRealDrag : public QObject
{
    Q_OBJECT
private slots:
    void copyByDraggingWithTheMouse()
    {
        if (server.missing)
            QSKIP("Xvfb or xdotool is not installed");
        QVERIFY2(server.problem.isEmpty(), server.problem.constData());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString a = dir.filePath("a.txt");
        QVERIFY(writeWhole(a, fixture::textReport("000101") + fixture::textReport("000102")));
        const QString b = dir.filePath("b.txt");
        QVERIFY(writeWhole(b, fixture::textReport("000201")));
        QtDialogs dialogs;
        MainWindow window(dialogs, WindowOptions{dir.path()});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(dropFiles(&window, {a, b}));
        QVERIFY(waitForFiles(&window));
        auto* tree = findNamed<ReportTree>(&window, "reportTree");
        TreeItem source = fileNode(*tree, 0)->childNode(1);
        TreeItem target = fileNode(*tree, 1);
        const auto onScreen = [tree](TreeItem node) {
            return tree->viewport()->mapToGlobal(node.rect().center());
        };
        const QPoint from = onScreen(source);
        const QPoint to = onScreen(target);

        // Once the drop's menu is on the screen, click its Copy item.
        auto* menu = findNamed<QMenu>(&window, "treeDropMenu");
        QProcess click;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (click.state() != QProcess::NotRunning || !menu->isVisible() || !menu->windowHandle() ||
                !menu->windowHandle()->isExposed())
                return;
            watch.stop();
            const QPoint item =
                menu->mapToGlobal(menu->actionGeometry(findNamed<QAction>(menu, "actionCopy")).center());
            click.start(QStringLiteral("xdotool"), moveTo(item) + QStringList{"sleep", "0.2", "click", "1"});
        });
        watch.start(50);
        // Should anything hang, the drag and the menu are called off, so that the test fails instead.
        QTimer::singleShot(60000, this, [] {
            QDrag::cancel();
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });

        QStringList drag = moveTo(from) + QStringList{"sleep", "0.3", "mousedown", "1", "sleep", "0.3"};
        for (int step = 1; step <= 10; ++step)
            drag += moveTo(from + (to - from) * step / 10) + QStringList{"sleep", "0.1"};
        drag += QStringList{"sleep", "0.3", "mouseup", "1"};
        QProcess mouse;
        mouse.start(QStringLiteral("xdotool"), drag);
        QVERIFY(finished(mouse));
        QTRY_VERIFY_WITH_TIMEOUT(!watch.isActive(), 20000); // the menu was seen
        QVERIFY(finished(click));
        QTRY_COMPARE_WITH_TIMEOUT(target->childCount(), 2, 10000);
        QCOMPARE(target->childNode(1)->label(), QStringLiteral("№2"));
        QCOMPARE(target->childNode(1)->imageIndex(), IMAGE_CHANGED);
        QCOMPARE(target->imageIndex(), IMAGE_CHANGED);
        QVERIFY(*target->childNode(1)->record() == *source->record());
        QCOMPARE(fileNode(*tree, 0)->childCount(), 2); // copied, not moved
        QCOMPARE(source->imageIndex(), IMAGE_PLAIN);
    }
};

int main(int argc, char** argv)
{
    // The platform is chosen before the application exists.
    server.start();
    if (!server.display.isEmpty()) {
        qputenv("DISPLAY", server.display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        TestRealDrag test;
        result = QTest::qExec(&test, argc, argv);
    }
    server.stop();
    return result;
}

#include "tst_xdrag.moc"
