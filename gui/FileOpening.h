#pragma once
// Opening report files: the Open command, files dropped from the file manager, and listing them
// in the report tree with their reports.

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

namespace kv {

class Dialogs;
class ReportTree;
class Settings;

class FileOpening : public QObject
{
    Q_OBJECT
public:
    // Opens into `tree`, judging with and remembering the folder in `settings`; the Open dialog runs
    // through `dialogs` over `window`.
    FileOpening(ReportTree& tree, Settings& settings, Dialogs& dialogs, QWidget& window);

    // The Open command: the file dialog in the last open folder; the files chosen replace the tree
    // and their folder becomes the last open folder. Cancelling changes nothing.
    void open();
    // Empties the tree, then lists each file in the given order with the reports read from it (a
    // file that was not read stays without reports and says why in its tooltip), and selects the
    // first file.
    void load(const QStringList& paths);

signals:
    // The tree was replaced while the selection stayed the same (none, say): show it again.
    void selectionReplaced();

private:
    ReportTree& m_tree;
    Settings& m_settings;
    Dialogs& m_dialogs;
    QWidget& m_window;
};

// The local files a drag carries, in the order the file manager gives them; none for other data.
QStringList localFiles(const QMimeData* mime);

} // namespace kv
