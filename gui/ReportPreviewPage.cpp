/*
 * Shows the report as a print preview inside the page and prints it through a preview dialog. Both
 * draw from the lines last stored by setLines(), at the moment the preview asks for painting.
 */
#include "gui/ReportPreviewPage.h"

#include "gui/Dialogs.h"
#include "render/ReportPage.h"
#include "gui/ReportPrinter.h"

#include <QDateTime>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace kv {

ReportPreviewPage::ReportPreviewPage(QWidget* parent)
    : QWidget(parent), m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    setObjectName(QStringLiteral("tabReport"));
    prepareReportPrinter(*m_printer);
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("reportPreview"));
    m_preview->setAcceptDrops(false);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { renderReport(*printer, m_lines, QDateTime::currentDateTime()); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
}

ReportPreviewPage::~ReportPreviewPage()
{
    // QWidget's destructor would delete this child only after the member m_printer is gone.
    delete m_preview; // before the printer it lays out on
}

void ReportPreviewPage::setLines(const QStringList& lines)
{
    // Only stores the lines; the embedded preview is laid out anew by refresh().
    m_lines = lines;
}

void ReportPreviewPage::refresh()
{
    m_preview->updatePreview();
}

void ReportPreviewPage::print(Dialogs& dialogs)
{
    // Printing uses a printer of its own at high resolution, as the page's one has screen
    // resolution. It is declared before the dialog, so it outlives it.
    QPrinter printer(QPrinter::HighResolution);
    prepareReportPrinter(printer);
    QPrintPreviewDialog preview(&printer, window());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { renderReport(*p, m_lines, QDateTime::currentDateTime()); });
    dialogs.exec(preview);
}

} // namespace kv
