#pragma once
// The open job's edits of its reports in the window: Plan labels, a report's label typed in place
// (F2), and a report's test time; each an edit of the undo history.

#include "document/Document.h"

#include <QObject>
#include <QString>

class QStatusBar;
class QWidget;

namespace kv {

class Dialogs;
class ReportTree;
class Session;
class Settings;

class LabelEditing : public QObject
{
    Q_OBJECT
public:
    // Edits the reports of `session` for its job, each edit in the session's undo history, the reports
    // chosen in `tree`, in the language of `settings`; the dialogs run through `dialogs` over `window`,
    // what was planned is said in `statusBar`.
    LabelEditing(Session& session, ReportTree& tree, const Settings& settings, Dialogs& dialogs,
                 QStatusBar& statusBar, QWidget& window);

    // Plan labels: the dialog of a list or a sequence, given to the reports without a label or to the
    // selected ones; the status bar says how many were planned and given.
    void planLabels();
    // The selected report's label edited in place, as F2 does.
    void editLabel();
    // Test time: the dialog of the selected report's test time.
    void editTestTime();

private:
    // The label typed for the report of `node`: a label that is no label shows the error box.
    void relabel(const DocumentNode& node, const QString& typed);

    Session& m_session;
    ReportTree& m_tree;
    const Settings& m_settings;
    Dialogs& m_dialogs;
    QStatusBar& m_statusBar;
    QWidget& m_window;
};

} // namespace kv
