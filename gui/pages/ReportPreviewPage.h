#pragma once
// The Report page: the printed report of the selected node, previewed on its A4 pages; and the
// Print command, which previews the same pages in a dialog of their own.

#include "gui/pages/SelectionPage.h"
#include "texts/TextTables.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QPrinter;

namespace kv {

class Dialogs;
class ReportPagesView;

class ReportPreviewPage : public QWidget, public SelectionPage
{
    Q_OBJECT
public:
    // The page "tabReport" with its preview "reportPreview".
    explicit ReportPreviewPage(QWidget* parent = nullptr);
    ~ReportPreviewPage() override;

    // The report's text: a copy of the data text. The preview follows at the next refresh().
    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines);
    // The language of the footer. The preview follows at the next refresh().
    void retranslate(Language language) override;
    // The file a PDF printed from the preview is offered as: the shown file's name with ".pdf" in
    // place of its suffix, in `folder`; none when `shownFile` is empty.
    void setPdfFileName(const QString& folder, const QString& shownFile);
    // Lays the pages out again, the print time now; only the pages in sight are painted.
    void refresh();
    // The selection's report: its lines, laid out again.
    void showSelection(const ShownSelection& selection) override;
    // Shows the print preview dialog of the report, through `dialogs`, for printing.
    void print(Dialogs& dialogs);

private:
    // Lays the report out on `printer`, which the print preview dialog has made ready.
    void paint(QPrinter& printer) const;

    std::unique_ptr<QPrinter> m_printer; // the page the preview lays the report out on
    ReportPagesView* m_preview;
    QStringList m_lines;
    Language m_language = Language::English;
    QString m_pdfFileName;
};

} // namespace kv
