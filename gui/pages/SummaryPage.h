#pragma once
// The Summary page: the selected file's reports (or the selected report) as a table with their
// verdicts and worst margins, the line of counts above it, a search box and a filter for the reports
// that did not match. Enter or a double click on a row asks for its report to be shown.

#include "document/Document.h"
#include "gui/pages/SelectionPage.h"
#include "gui/pages/SummaryRows.h"
#include "present/Summary.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace kv {

class SummaryTableModel;

class SummaryPage : public QWidget, public SelectionPage
{
    Q_OBJECT
public:
    // The page "tabSummary" with the counts "summaryCounts", the rule in use and the margins' range
    // "summaryRule", the search box "summarySearch", the check box "summaryNotMatchedOnly" and the
    // table "summaryTable", empty, sortable by every column, the verdict shown right after the number.
    explicit SummaryPage(QWidget* parent = nullptr);

    // The table's, the counts' and the check box's texts in `language`; numbers with the user's
    // decimal separator.
    void retranslate(Language language) override;
    // Shows `rows` and the counts over them once they are judged; `nodes` gives the nodes of the rows
    // that stand for a report, in the same order.
    void setReports(SummaryRows rows, std::function<std::vector<DocumentNode>()> nodes);
    // Shows nothing: no rows, no counts.
    void clear();

    // The selection's reports, judged again with their margins; nothing with nothing selected. With a
    // job open the label comes first, and a file's reports are followed by the rows of the planned
    // labels not tested. A hidden page lets go of its rows at once.
    void showSelection(const ShownSelection& selection) override;
    void forgetSelection() override { clear(); }

    // Makes the next row (`forward`) or the row before the current one, as sorted and filtered,
    // whose report failed (not matched, or an error) the current row; whether there was one.
    bool selectFailing(bool forward);

signals:
    // A row was chosen (Enter, double click): its report is to be shown. It may have left the
    // document.
    void reportChosen(const DocumentNode& node);

private:
    void showCounts();
    void chooseRow(const QModelIndex& index);

    QLabel* m_counts;
    QLineEdit* m_search;
    QLabel* m_rule;
    Evaluation m_evaluation; // the shown rows were judged with it
    QCheckBox* m_notMatchedOnly;
    QTableView* m_table;
    SummaryTableModel* m_model;
    SummaryPhrases m_phrases;
    std::function<std::vector<DocumentNode>()> m_nodes; // of the rows that stand for a report
    bool m_shown = false;                               // a selection is shown, so there are counts to say
};

} // namespace kv
