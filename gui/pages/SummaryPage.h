#pragma once
// The Summary page: the selected file's reports (or the selected report) as a table with their
// verdicts and worst margins, the line of counts above it, and a filter for the reports that did not
// match. A double click on a row asks for its report to be selected.

#include "present/Summary.h"

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QTableView;

namespace kv {

class SummaryFilter;
class SummaryTableModel;
class TreeNode;

class SummaryPage : public QWidget
{
    Q_OBJECT
public:
    // The page "tabSummary" with the counts "summaryCounts", the check box "summaryNotMatchedOnly"
    // and the table "summaryTable", empty, sortable by every column.
    explicit SummaryPage(QWidget* parent = nullptr);

    // The texts in the interface language: `phrases` for the table and counts, `notMatchedOnly` for
    // the check box; numbers with the user's `decimalSeparator`.
    void setTexts(const SummaryPhrases& phrases, const QString& notMatchedOnly,
                  const std::string& decimalSeparator);
    // Shows `rows` and the counts over them; `nodes` are their tree nodes, in the same order.
    void setReports(std::vector<SummaryRow> rows, std::vector<TreeNode*> nodes);
    // Shows nothing: no rows, no counts.
    void clear();

signals:
    // A row was double-clicked: its report node is to be selected. The node may have left the tree.
    void reportChosen(TreeNode* node);

private:
    void showCounts();
    void chooseRow(const QModelIndex& index);

    QLabel* m_counts;
    QCheckBox* m_notMatchedOnly;
    QTableView* m_table;
    SummaryTableModel* m_model;
    SummaryFilter* m_filter;
    SummaryPhrases m_phrases;
    std::vector<TreeNode*> m_nodes;
    bool m_shown = false; // a selection is shown, so there are counts to say
};

} // namespace kv
