/*
 * Holds the report's lines and language and lays them out in two ways. For the page itself,
 * refresh() builds a new layout on a screen resolution printer and hands it to the view; the
 * setters only store, so a change shows after the next refresh(). For printing, print() sets up a
 * separate high resolution printer and a dialog that calls back into paint().
 */
#include "gui/pages/ReportPreviewPage.h"

#include "gui/common/Dialogs.h"
#include "gui/pages/ReportPagesView.h"
#include "gui/pages/ReportPrinter.h"
#include "render/ReportPage.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace kv {

ReportPreviewPage::ReportPreviewPage(QWidget* parent)
    : QWidget(parent), m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    setObjectName(QStringLiteral("tabReport"));
    prepareReportPrinter(*m_printer);
    prepareReportPage(*m_printer);
    m_preview = new ReportPagesView(this);
    m_preview->setObjectName(QStringLiteral("reportPreview"));
    m_preview->setAcceptDrops(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
}

ReportPreviewPage::~ReportPreviewPage()
{
    // As a child widget it would otherwise go in the base class destructor, after the members.
    delete m_preview; // before the printer it lays out on
}

void ReportPreviewPage::setLines(const QStringList& lines)
{
    m_lines = lines;
}

void ReportPreviewPage::retranslate(Language language)
{
    m_language = language;
}

void ReportPreviewPage::setPdfFileName(const QString& folder, const QString& shownFile)
{
    // Only the last suffix is replaced: "site.a.dat" with the folder "out" gives "out/site.a.pdf".
    m_pdfFileName =
        shownFile.isEmpty()
            ? QString()
            : QDir(folder).filePath(QFileInfo(shownFile).completeBaseName() + QStringLiteral(".pdf"));
}

void ReportPreviewPage::paint(QPrinter& printer) const
{
    renderReport(printer, m_lines, QDateTime::currentDateTime(), m_language);
}

void ReportPreviewPage::showSelection(const ShownSelection& selection)
{
    // Must come before refresh(), which lays out the stored lines. The selection's function has to
    // be set, since calling an empty std::function throws.
    setLines(selection.reportLines());
    refresh();
}

void ReportPreviewPage::refresh()
{
    const QPageLayout page = m_printer->pageLayout();
    const int dpi = m_printer->resolution();
    // The layout's area starts at 0, 0; the paint rectangle, taken at the same resolution, tells
    // the view where on the sheet that area lies.
    m_preview->setReport(
        std::make_shared<const ReportLayout>(m_lines, QRectF(0, 0, m_printer->width(), m_printer->height()),
                                             *m_printer, m_language),
        page.fullRectPixels(dpi).size(), page.paintRectPixels(dpi), QDateTime::currentDateTime());
}

void ReportPreviewPage::print(Dialogs& dialogs)
{
    QPrinter printer(QPrinter::HighResolution);
    prepareReportPrinter(printer);
    if (!m_pdfFileName.isEmpty()) {
        // The print dialog offers this name for a PDF file; a name ending in ".pdf" also switches
        // the printer to PDF, which stays a choice in the dialog rather than its first answer.
        const QPrinter::OutputFormat format = printer.outputFormat();
        printer.setOutputFileName(m_pdfFileName);
        printer.setOutputFormat(format);
    }
    QPrintPreviewDialog preview(&printer, window());
    preview.setWindowTitle(loadText("STR_PRINTPREVIEW", m_language));
    // The dialog asks again when its page settings change, so each request lays the report out
    // anew on the printer handed over.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { paint(*p); });
    dialogs.exec(preview);
}

} // namespace kv
