#pragma once
// Writing files from the tree: the Save command, which writes a file's reports, and the Export summary
// command, which writes the summary table of every open file as CSV. The dialogs, which file and form a
// name and filter choice give, the question before a file is replaced, and the error box when writing
// failed.

#include "texts/TextTables.h"

#include <QString>

#include <cstdint>
#include <unordered_set>

class QStatusBar;
class QWidget;

namespace kv {

class Dialogs;
struct Failure;
class JobSession;
class ReportTree;
class Session;
class Settings;
class DocumentFile;

// The file Save writes, and in which form.
struct SaveTarget
{
    QString path;
    bool binary = false;
};

// Choice 1 (text) adds ".txt" unless the name ends exactly in ".txt"; choice 2 (binary) the same
// with ".kvb"; any other choice keeps the name and writes binary when it ends in ".kvb".
SaveTarget saveTargetFor(const QString& fileName, int filterIndex);

// The file Export summary writes: choice 1 (CSV) adds ".csv" unless the name ends in it; any other
// choice keeps the name as typed.
QString csvTargetFor(const QString& fileName, int filterIndex);

// Whether `path` may be written: yes when there is no such file, else what the user answers to the
// question (titled `title`) whether to replace it.
bool mayReplace(Dialogs& dialogs, QWidget& window, const QString& title, const QString& path);

// Whether an export to `path` would write over one of the files it is made from: a file open in the
// session's document or the open job's file, through any path or link. When it would, the writers'
// error box says so, naming both, and nothing is written.
bool exportOverInput(Dialogs& dialogs, QWidget& window, const Session& session, const QString& path,
                     Language language);

// The writers' error box: the words it always had, then the file and the system's reason.
void showWriteFailure(Dialogs& dialogs, QWidget& window, const Failure& failure, Language language);

class Saving
{
public:
    // Saves the files of `session`'s document, the one selected in `tree`, judged with and in the
    // language of `settings`, the reports labelled by the session's job; the dialogs run through
    // `dialogs` over `window`, and what was written is said in `statusBar`.
    Saving(Session& session, ReportTree& tree, const Settings& settings, Dialogs& dialogs, QWidget& window,
           QStatusBar& statusBar);

    // The Save command: saves the selected file (a selected report saves its whole file) as
    // saveFile does; nothing when nothing is selected. Whether a file was written.
    bool save();
    // The good reports of the file node `file` to the file the user names in the Save dialog; an
    // existing file is replaced only when the user says so, and only whole. A file that could not be
    // written shows the error box with its path and the system's reason, and stays as it was. True
    // when the file was written: the file node then has no unsaved changes, lies where it was written
    // (its name follows), and the status bar says how many reports went where. The dialog offers the
    // file's name, or its whole path once it was saved under another name, so that later saves go
    // there.
    bool saveFile(DocumentFile& file);
    // The Export summary command: one summary row for every report of every file, in tree order,
    // after a header row, to the file the user names; replaced and failing as Save does. While a job
    // is open each row starts with its label and ends with its test time and retest, and the planned
    // labels not tested follow as rows of their own.
    void exportSummary();

private:
    Session& m_session;
    ReportTree& m_tree;
    const JobSession& m_job;
    const Settings& m_settings;
    Dialogs& m_dialogs;
    QWidget& m_window;
    QStatusBar& m_statusBar;
    // The files this run saved under another name.
    std::unordered_set<std::uint32_t> m_savedElsewhere;
};

} // namespace kv
