/*
 * Takes the selected tree node to a written report file in one pass: find the file node, ask for a
 * name, settle path and form, confirm a replacement, gather the records and hand them to a writer.
 * Each early return comes before the writer, so giving up leaves the disk untouched. A failed
 * write comes back as a Result and ends in the error box.
 */
#include "gui/Saving.h"

#include "files/ReportWriters.h"
#include "gui/Dialogs.h"
#include "gui/ReportTree.h"
#include "gui/Settings.h"
#include "texts/FailureText.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace kv {

namespace {

// The order carries meaning: saveTargetFor() reads choice 1 as text and 2 as binary, so moving an
// entry means changing its cases too.
const QStringList SAVE_FILTERS = {QStringLiteral("Vantrel text report file (*.txt)"),
                                  QStringLiteral("Vantrel binary report file (*.kvb)"),
                                  QStringLiteral("All files (*)")};

} // namespace

SaveTarget saveTargetFor(const QString& fileName, int filterIndex)
{
    const QString txt = QStringLiteral(".txt");
    const QString kvb = QStringLiteral(".kvb");
    switch (filterIndex) {
    case 1:
        // endsWith() respects case here, so "A.TXT" becomes "A.TXT.txt".
        return {fileName.endsWith(txt) ? fileName : fileName + txt, false};
    case 2:
        return {fileName.endsWith(kvb) ? fileName : fileName + kvb, true};
    default:
        return {fileName, fileName.endsWith(kvb)};
    }
}

Saving::Saving(const ReportTree& tree, const Settings& settings, Dialogs& dialogs, QWidget& window)
    : m_tree(tree), m_settings(settings), m_dialogs(dialogs), m_window(window)
{
}

void Saving::save()
{
    const TreeNode* selected = m_tree.selectedNode();
    if (!selected)
        return;
    // A report saves its whole file.
    const TreeNode* file = selected->hasReport() ? selected->parentNode() : selected;
    const Language language = m_settings.language();
    const QString title = loadText("STR_SAVEVANTRELREPORTFILE", language);
    const SaveAnswer answer = m_dialogs.getSaveFileName(&m_window, title, file->label(), SAVE_FILTERS);
    if (answer.fileName.isEmpty())
        return;
    const SaveTarget target = saveTargetFor(answer.fileName, answer.filterIndex);
    // The test uses the completed path, which the dialog may not have seen: typing "a" under
    // choice 1 can meet an existing "a.txt".
    if (QFileInfo::exists(target.path) &&
        !m_dialogs.question(
            &m_window, title,
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(target.path)))
        return;
    // The pointers are borrowed from the tree's nodes and serve just this call.
    std::vector<const MeasurementRecord*> records;
    for (int i = 0; i < file->childCount(); ++i)
        records.push_back(file->childNode(i)->record());
    const std::string path = QFile::encodeName(target.path).toStdString();
    const Result<void> written =
        target.binary ? writeBinaryReports(records, path) : writeTextReports(records, path);
    // The box names the file and the system's reason below the words it always had.
    if (!written)
        m_dialogs.critical(&m_window, loadText("STR_ERROR", language),
                           loadText("STR_CANNSAVEFILE", language) + QLatin1Char('\n') +
                               failureText(written.failure(), language));
}

} // namespace kv
