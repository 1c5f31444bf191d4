#pragma once
// Opening report files: the Open command, files dropped from the file manager, and listing them
// in the report tree with their reports. Files are read and judged in worker threads, several at
// once, while the window stays live and the status bar shows how far the reading got; at the end
// each file that has something to say (no report, an error entry, a cut-off last report, a failure)
// says it in the status bar and its tooltip.

#include "base/Result.h"
#include "document/DocumentFile.h"
#include "files/ReadOptions.h"
#include "files/ReportEntry.h"
#include "model/Evaluation.h"
#include "texts/TextTables.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QStatusBar;
class QWidget;

namespace kv {

class Dialogs;
class Document;
class EscapeCancels;
class ReportTree;
class Settings;

class FileOpening : public QObject
{
    Q_OBJECT
public:
    // Opens into `document`, whose files `tree` shows and selects, judging with and remembering the
    // folder in `settings`; the Open dialog runs through `dialogs` over `window`, the progress of a
    // load shows in `statusBar`. The object is named "fileOpening".
    FileOpening(Document& document, ReportTree& tree, Settings& settings, Dialogs& dialogs,
                QStatusBar& statusBar, QWidget& window);
    // A load still running is cancelled, and its workers are waited for.
    ~FileOpening() override;

    // The Open command: the file dialog in the last open folder; the files chosen replace the tree
    // and their folder becomes the last open folder. Cancelling changes nothing.
    void open();
    // Add files: the same dialog; the files chosen are added after those open, as add() does, and
    // their folder becomes the last open folder. Cancelling changes nothing.
    void addChosen();
    // Empties the tree and lists each file in the given order at once, then reads them in workers:
    // each file gets its reports when it has been read (a file that was not read stays without
    // reports and says why in its tooltip), and when all are in, the first file is selected and the
    // status bar names each file that has something to say, with its words. A load still running is
    // cancelled first. A file named twice is listed once.
    void load(const QStringList& paths);
    // Lists each file not open yet after the files open and reads it as load() does; when all are
    // in, the first of `paths` is selected (also when it was open already). A load running then
    // goes on, and these files follow it.
    void add(const QStringList& paths);

    // Whether a load is running; Esc then cancels it rather than ending the program.
    bool isLoading() const { return m_pending > 0; }
    // Stops the load running: the files not yet listed with their reports say "cancelled".
    void cancel();

signals:
    // The tree was replaced while the selection stayed the same (none, say): show it again.
    void selectionReplaced();
    // A load has listed every file and selected the first (or, adding, the first file added).
    void loadFinished();

private:
    // Whether a load empties the tree first or adds to the files open.
    enum class Listing
    {
        Replacing,
        Adding
    };
    // The file dialog of Open and Add files; the files chosen, their folder remembered.
    QStringList chooseFiles();
    // load() and add().
    void start(const QStringList& paths, Listing listing);
    // One file read by a worker, for the load `generation`, with the stamp of the file it read;
    // takes it into the tree.
    void takeFile(std::uint64_t generation, std::size_t index,
                  const std::shared_ptr<Result<ReportScan>>& file, std::optional<DiskStamp> readStamp);
    // Selects the first file, or the first added, as a load ends; then starts the files added
    // meanwhile.
    void selectFirst();
    // The status bar's "Reading files: 12.5 of 256.0 MiB".
    void showProgress();
    // The load is over (done, or given up for another): the cursor, the status bar and Esc are
    // as before it.
    void finish();
    // The status bar names each file of the load that has something to say, or is cleared.
    void describeFiles();

    Document& m_document;
    ReportTree& m_tree;
    Settings& m_settings;
    Dialogs& m_dialogs;
    QStatusBar& m_statusBar;
    QWidget& m_window;
    QThreadPool m_workers;
    QTimer m_progressTimer;
    // The load running: its number (results of an earlier one are dropped), what its workers count
    // and look at, its files in order, their bytes in total and the files still out.
    std::uint64_t m_generation = 0;
    std::shared_ptr<LoadProgress> m_progress;
    std::vector<std::uint32_t> m_files; // the ids of the load's files
    std::vector<QString> m_said;        // what each file of the load says, "" for nothing
    std::uint64_t m_totalBytes = 0;
    Evaluation m_evaluation; // what the load's workers judge with
    std::size_t m_pending = 0;
    QPersistentModelIndex m_selectAtEnd; // adding: the first file named, or the selection
    QStringList m_queued;                // added while a load ran

    EscapeCancels* m_escape; // Esc cancels a load while one runs
    bool m_busy = false;     // the busy cursor, the progress and Esc cancelling are on
};

} // namespace kv
