/*
 * Takes a name from a file dialog through to a written file. Save and Export summary follow the
 * same path: the dialog answers, the filter choice completes the name, the user is asked before an
 * existing file goes, and the writer's result decides between an error box and success. Every
 * early return leaves the document as it was; a successful Save marks the file saved and, when it
 * went elsewhere, renames it in the document. The ids of files renamed that way are remembered so
 * that the next Save dialog offers the full path.
 */
#include "gui/files/Saving.h"

#include "base/OutputOverInput.h"
#include "files/ReportWriters.h"
#include "files/SafeFileWrite.h"
#include "gui/common/Dialogs.h"
#include "gui/files/FileFilters.h"
#include "gui/tree/NodeDisplay.h"
#include "gui/tree/ReportTree.h"
#include "present/Summary.h"
#include "present/SummaryCsv.h"
#include "session/Session.h"
#include "settings/Settings.h"
#include "texts/FailureText.h"

#include <QFile>
#include <QFileInfo>
#include <QStatusBar>

#include <vector>

namespace kv {

// The suffix test is case sensitive. With choice 1 "a.TXT" becomes "a.TXT.txt" and "a.kvb" becomes
// "a.kvb.txt", still text; with any choice but 1 and 2 "a.kvb" is written as binary and "a.KVB" as
// text.
SaveTarget saveTargetFor(const QString& fileName, int filterIndex)
{
    const QString txt = QStringLiteral(".txt");
    const QString kvb = QStringLiteral(".kvb");
    switch (filterIndex) {
    case 1:
        return {fileName.endsWith(txt) ? fileName : fileName + txt, false};
    case 2:
        return {fileName.endsWith(kvb) ? fileName : fileName + kvb, true};
    default:
        return {fileName, fileName.endsWith(kvb)};
    }
}

// With choice 1 "data" gives "data.csv" and "data.txt" gives "data.txt.csv"; with another choice
// "data.txt" stays as it is.
QString csvTargetFor(const QString& fileName, int filterIndex)
{
    const QString csv = QStringLiteral(".csv");
    return filterIndex == 1 && !fileName.endsWith(csv) ? fileName + csv : fileName;
}

// Callers pass the name after its suffix was added, since that can be another file than the one
// picked in the dialog. The question is asked only when the file exists.
bool mayReplace(Dialogs& dialogs, QWidget& window, const QString& title, const QString& path)
{
    return !QFileInfo::exists(path) ||
           dialogs.question(&window, title, loadText("STR_REPLACEFILE", dialogs.language()).arg(path));
}

// True means stop, and the error box has then been shown already, so a caller just returns. The
// paths of the document and the job are byte strings, so the target is encoded to the same form
// before they are compared.
bool exportOverInput(Dialogs& dialogs, QWidget& window, const Session& session, const QString& path,
                     Language language)
{
    std::vector<std::string> inputs;
    const Document& document = session.document();
    for (std::size_t i = 0; i < document.fileCount(); ++i)
        inputs.push_back(document.file(i).path());
    if (session.job().isOpen())
        inputs.push_back(session.job().path());
    const Result<void> free = checkOutputIsNoInput(QFile::encodeName(path).toStdString(), inputs);
    if (!free)
        showWriteFailure(dialogs, window, free.failure(), language);
    return !free;
}

void showWriteFailure(Dialogs& dialogs, QWidget& window, const Failure& failure, Language language)
{
    dialogs.critical(&window, loadText("STR_ERROR", language),
                     loadText("STR_CANNSAVEFILE", language) + QLatin1Char('\n') +
                         failureText(failure, language));
}

Saving::Saving(Session& session, ReportTree& tree, const Settings& settings, Dialogs& dialogs,
               QWidget& window, QStatusBar& statusBar)
    : m_session(session), m_tree(tree), m_job(session.job()), m_settings(settings), m_dialogs(dialogs),
      m_window(window), m_statusBar(statusBar)
{
}

bool Saving::save()
{
    // A report saves its whole file.
    const DocumentNode selected = m_tree.selectedNode();
    return selected.file && saveFile(*selected.file);
}

bool Saving::saveFile(DocumentFile& file)
{
    const Language language = m_settings.language();
    const QString title = loadText("STR_SAVEVANTRELREPORTFILE", language);
    const QString offered = m_savedElsewhere.contains(file.id())
                                ? QFile::decodeName(QByteArray::fromStdString(file.path()))
                                : shownName(file);
    const SaveAnswer answer =
        m_dialogs.getSaveFileName(&m_window, title, offered, saveReportFilters(language));
    // An empty name is how a cancelled dialog answers.
    if (answer.fileName.isEmpty())
        return false;
    const SaveTarget target = saveTargetFor(answer.fileName, answer.filterIndex);
    if (!mayReplace(m_dialogs, m_window, title, target.path))
        return false;
    std::vector<const MeasurementRecord*> records;
    records.reserve(file.entryCount());
    int goodReports = 0;
    // An entry may have no record. Its null is still passed to the writer, in its place among the
    // others, but is not counted as good; the count serves the status bar message alone.
    for (const ReportEntry& entry : file.entries()) {
        records.push_back(entry.record);
        goodReports += entry.record && entry.record->isGood() ? 1 : 0;
    }
    const std::string path = QFile::encodeName(target.path).toStdString();
    const Result<void> written =
        target.binary ? writeBinaryReports(records, path) : writeTextReports(records, path);
    // Nothing in the document has been touched yet, so after a failure the file still counts as
    // having unsaved changes.
    if (!written) {
        showWriteFailure(m_dialogs, m_window, written.failure(), language);
        return false;
    }
    Document& document = m_session.document();
    document.markSaved(file);
    // Both paths are made absolute before they are compared, so a file opened by a relative name
    // and saved in place is not taken for a renamed one: with /data as working directory, "a.kvb"
    // and "/data/a.kvb" are equal.
    const QString before =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(file.path()))).absoluteFilePath();
    const QString savedAt = QFileInfo(target.path).absoluteFilePath();
    if (savedAt != before) {
        document.renameFile(file, QFile::encodeName(savedAt).toStdString());
        m_savedElsewhere.insert(file.id());
    }
    // Path and count go in with a single arg call, so a "%2" inside the path is not mistaken for
    // the place of the count.
    m_statusBar.showMessage(loadText("STR_REPORTSWRITTEN", language)
                                .arg(savedAt, QString::fromStdString(reportsCount(
                                                  goodReports, interfaceTexts(language).summary))));
    return true;
}

void Saving::exportSummary()
{
    const Language language = m_settings.language();
    const QString title = loadText("STR_EXPORTSUMMARY", language);
    const SaveAnswer answer =
        m_dialogs.getSaveFileName(&m_window, title, QStringLiteral("summary.csv"), csvFilters(language));
    if (answer.fileName.isEmpty())
        return;
    const QString target = csvTargetFor(answer.fileName, answer.filterIndex);
    // The check against the inputs comes first, so the user is not asked about replacing a file
    // that is then refused.
    if (exportOverInput(m_dialogs, m_window, m_session, target, language) ||
        !mayReplace(m_dialogs, m_window, title, target))
        return;

    // Evaluation and labels are taken once, after the dialogs, so that all rows of the table are
    // judged and labelled alike.
    const Evaluation evaluation = m_settings.evaluation();
    const bool job = m_job.isOpen();
    const JobLabelOf labels = m_job.labels();
    // The same flag must choose the header here and the lines below, or the columns would not
    // match.
    std::string csv = job ? jobSummaryCsvHeader() : summaryCsvHeader();
    const Document& document = m_session.document();
    for (std::size_t i = 0; i < document.fileCount(); ++i) {
        std::vector<SummaryRow> rows;
        for (const ShownReport& report :
             listedReports(*shownReports(document, {&document.file(i), {}}, labels)))
            rows.push_back(summaryRowOf(report, evaluation));
        csv += job ? jobSummaryCsvLines(rows) : summaryCsvLines(rows);
    }
    // Planned labels without a report belong to no file, so their rows come after those of the
    // last file.
    if (job)
        csv += jobSummaryCsvLines(notTestedRows(m_job.notTestedLabels()));
    // The same whole-or-nothing replacement as the report writers.
    const Result<void> written = replaceFileContents(QFile::encodeName(target).toStdString(), csv);
    if (!written)
        showWriteFailure(m_dialogs, m_window, written.failure(), language);
}

} // namespace kv
