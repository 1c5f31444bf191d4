/*
 * Turns what the user chooses for the open job's reports into edits of the undo history. A label
 * typed in the tree arrives through the model's signal, while planning and the test time go
 * through a dialog first. A single report's edit copies its stored details, changes one field and
 * passes the change through the job session to the history. Input that is refused, cancelled or
 * changes nothing leaves the history as it was.
 */
#include "gui/job/LabelEditing.h"

#include "document/DocumentEdit.h"
#include "gui/common/Dialogs.h"
#include "gui/job/JobDialogs.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "job/LabelPlan.h"
#include "model/TestTime.h"
#include "session/Session.h"
#include "settings/Settings.h"

#include <QStatusBar>
#include <QWidget>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kv {

LabelEditing::LabelEditing(Session& session, ReportTree& tree, const Settings& settings, Dialogs& dialogs,
                           QStatusBar& statusBar, QWidget& window)
    : QObject(&window), m_session(session), m_tree(tree), m_settings(settings), m_dialogs(dialogs),
      m_statusBar(statusBar), m_window(window)
{
    setObjectName(QStringLiteral("labelEditing"));
    connect(&m_tree.treeModel(), &ReportTreeModel::labelEdited, this, &LabelEditing::relabel);
}

void LabelEditing::planLabels()
{
    if (!m_session.job().isOpen())
        return;
    const DocumentNode node = m_tree.selectedNode();
    PlanLabelsDialog dialog(m_dialogs, m_settings.language(), node.file != nullptr, &m_window);
    if (m_dialogs.exec(dialog) != QDialog::Accepted)
        return;
    // Left without a value, this tells the plan to use the reports without a label; a list, even
    // an empty one, means the selection.
    std::optional<std::vector<DocumentNode>> selected;
    // The selected reports, a file standing for its reports, each once.
    if (dialog.toSelected()) {
        selected.emplace();
        // A file selected together with one of its reports reaches that report twice; the pair of
        // file and entry lets only the first through.
        std::set<std::pair<const DocumentFile*, std::size_t>> seen;
        for (const DocumentNode& chosen : m_tree.selectedNodes())
            for (const DocumentNode& report : shownNodes(chosen))
                if (seen.insert({report.file, *report.entry}).second)
                    selected->push_back(report);
    }
    std::size_t added = 0;
    std::size_t given = 0;
    // A plan that returns no edit adds no undo step, but its two counts are still shown below.
    if (std::unique_ptr<DocumentEdit> edit = m_session.job().plan(dialog.labels(), selected, added, given))
        m_session.history().push(std::move(edit));
    m_statusBar.showMessage(loadText("STR_PLANNED", m_settings.language()).arg(added).arg(given));
}

void LabelEditing::editLabel()
{
    // Asking the view to edit an index that is not editable would only log a warning.
    const QModelIndex current = m_tree.currentIndex();
    if (m_tree.model()->flags(current) & Qt::ItemIsEditable)
        m_tree.edit(current);
}

void LabelEditing::relabel(const DocumentNode& node, const QString& typed)
{
    const Language language = m_settings.language();
    const std::string label = typed.trimmed().toStdString();
    // An empty text skips the check, so clearing the field takes the label away.
    if (!label.empty())
        if (const std::string problem = labelProblem(label); !problem.empty()) {
            m_dialogs.critical(
                &m_window, loadText("PROGNAME", language),
                loadText("STR_BADLABEL", language).arg(typed, QString::fromStdString(problem)));
            return;
        }
    Document& document = m_session.document();
    const ReportDetails* now = document.details(node.file->entry(*node.entry));
    ReportDetails details = now ? *now : ReportDetails{};
    // The trimmed text is compared: " A1 " typed over "A1" ends here without an undo step.
    if (details.label == label)
        return;
    details.label = label;
    m_session.history().push(m_session.job().edit(
        makeDetailsChange(document, DocumentEdit::Kind::Label, {{node, details}}, label)));
}

void LabelEditing::editTestTime()
{
    const DocumentNode node = m_tree.selectedNode();
    // The entry is tested before it is dereferenced, so the order of these conditions matters.
    if (!m_session.job().isOpen() || !node.entry || !node.file->entry(*node.entry).record)
        return;
    Document& document = m_session.document();
    const ReportDetails* now = document.details(node.file->entry(*node.entry));
    const std::string fileTime = fileTestTime(*node.file);
    TestTimeDialog dialog(now ? now->testTime : std::string(), fileTime, m_settings.language(), &m_window);
    if (m_dialogs.exec(dialog) != QDialog::Accepted)
        return;
    ReportDetails details = now ? *now : ReportDetails{};
    // An empty time means the file's own, so going back to it counts as a change only if the
    // report had a time of its own.
    if (details.testTime == dialog.testTime())
        return;
    details.testTime = dialog.testTime();
    const std::string shown = shownTestTime(details.testTime.empty() ? fileTime : details.testTime);
    m_session.history().push(m_session.job().edit(
        makeDetailsChange(document, DocumentEdit::Kind::TestTime, {{node, details}}, shown)));
}

} // namespace kv
