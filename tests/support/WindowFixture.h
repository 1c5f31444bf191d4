#pragma once
// The real main window for one window test, under the offscreen platform: a folder of its own for
// the settings file and the test's files, the dialogs answered in advance, and when the window
// goes, the count of records it left behind.

#include "files/RecordPool.h"
#include "gui/MainWindow.h"
#include "gui/tree/ReportTree.h"
#include "tests/support/DiskHelpers.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Widgets.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kv::test {

class WindowFixture
{
public:
    // The window's dialogs: set the answers before the window asks.
    FakeDialogs dialogs;

    // A new folder, the dialogs unanswered, and a new window with its settings in that folder; shown
    // and exposed on the screen when `shown`. Whether the folder and the window came up.
    [[nodiscard]] bool start(bool shown = false)
    {
        m_window.reset();
        m_folder = std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid())
            return false;
        dialogs = FakeDialogs();
        m_window = std::make_unique<MainWindow>(dialogs, WindowOptions{m_folder->path()});
        if (!shown)
            return true;
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }
    // The window goes, with its tree. The records still alive after it: 0 when it took every record
    // with it.
    [[nodiscard]] int finish()
    {
        m_window.reset();
        return int(RecordPool::recordsAlive());
    }

    // The window, as a test drives it.
    MainWindow* get() const { return m_window.get(); }
    MainWindow* operator->() const { return m_window.get(); }
    ReportTree* tree() const { return findNamed<ReportTree>(m_window.get(), QStringLiteral("reportTree")); }

    // The folder of the window's settings file, and a file in it.
    QString path() const { return m_folder->path(); }
    QString filePath(const QString& name) const { return m_folder->filePath(name); }
    // Writes `bytes` as the file `name` in the folder; its path. The test program stops when the
    // file cannot be written, as a fixture that is not there is a fault of the test.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = filePath(name);
        if (!writeWhole(path, bytes))
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

    // Opens `paths` with the Open item, the file dialog answering with them; whether they were all
    // listed in time.
    [[nodiscard]] bool open(const QStringList& paths)
    {
        dialogs.openAnswer = paths;
        trigger(m_window.get(), QStringLiteral("actionOpen"));
        return waitForFiles(m_window.get());
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<MainWindow> m_window; // goes before the dialogs it asks through
};

} // namespace kv::test
