#pragma once
// Saving a file's reports: the Save dialog, which file and form a name and filter choice give, the
// question before a file is replaced, the writers, and the error box when writing failed.

#include <QString>

class QWidget;

namespace kv {

class Dialogs;
class ReportTree;
class Settings;

// The file Save writes, and in which form.
struct SaveTarget
{
    QString path;
    bool binary = false;
};

// Choice 1 (text) adds ".txt" unless the name ends exactly in ".txt"; choice 2 (binary) the same
// with ".kvb"; any other choice keeps the name and writes binary when it ends in ".kvb".
SaveTarget saveTargetFor(const QString& fileName, int filterIndex);

class Saving
{
public:
    // Saves from `tree` in the language of `settings`; the dialogs run through `dialogs` over `window`.
    Saving(const ReportTree& tree, const Settings& settings, Dialogs& dialogs, QWidget& window);

    // The Save command: the good reports of the selected file (a selected report saves its whole
    // file) to the file the user names; an existing file is replaced only when the user says so,
    // and only whole. A file that could not be written shows the error box with its path and the
    // system's reason, and stays as it was.
    void save();

private:
    const ReportTree& m_tree;
    const Settings& m_settings;
    Dialogs& m_dialogs;
    QWidget& m_window;
};

} // namespace kv
