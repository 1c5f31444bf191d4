#include "gui/pages/SummaryPage.h"

#include "gui/pages/SummaryTableModel.h"
#include "render/Presenter.h"
#include "texts/TextTables.h"
#include "texts/UserLocale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

SummaryPage::SummaryPage(QWidget* parent)
    : QWidget(parent), m_counts(new QLabel), m_search(new QLineEdit), m_rule(new QLabel),
      m_notMatchedOnly(new QCheckBox), m_table(new QTableView), m_model(new SummaryTableModel(this))
{
    setObjectName(QStringLiteral("tabSummary"));
    m_counts->setObjectName(QStringLiteral("summaryCounts"));
    // A long line of counts (a job's, in Russian) wraps rather than widening the page over the tree.
    m_counts->setWordWrap(true);
    m_search->setObjectName(QStringLiteral("summarySearch"));
    m_search->setClearButtonEnabled(true);
    m_rule->setObjectName(QStringLiteral("summaryRule"));
    m_notMatchedOnly->setObjectName(QStringLiteral("summaryNotMatchedOnly"));
    m_table->setObjectName(QStringLiteral("summaryTable"));

    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    // Widths from the rows on screen only: a file of many thousand reports is not measured whole.
    m_table->horizontalHeader()->setResizeContentsPrecision(0);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The file's own order until a column is chosen.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    // The verdict next to the number, in sight on a small screen before the many measurements.
    m_table->horizontalHeader()->moveSection(int(SummaryColumn::Verdict), int(SummaryColumn::Number) + 1);
    // A job's label first, shown only while a job is open.
    m_table->horizontalHeader()->moveSection(int(SummaryColumn::Label), 0);
    m_table->setColumnHidden(int(SummaryColumn::Label), true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_counts, 1);
    top->addWidget(m_search);
    top->addWidget(m_notMatchedOnly);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_rule);
    layout->addWidget(m_table);

    connect(m_notMatchedOnly, &QCheckBox::toggled, m_model, &SummaryTableModel::setNotMatchedOnly);
    connect(m_search, &QLineEdit::textChanged, m_model, &SummaryTableModel::setSearch);
    connect(m_model, &SummaryTableModel::counted, this, &SummaryPage::showCounts);
    // Enter and a double click both.
    connect(m_table, &QTableView::activated, this, &SummaryPage::chooseRow);
}

void SummaryPage::retranslate(Language language)
{
    m_phrases = interfaceTexts(language).summary;
    m_model->setPhrases(m_phrases, systemDecimalSeparator());
    m_notMatchedOnly->setText(loadText("STR_SUMMARY_NOTMATCHEDONLY", language));
    m_search->setPlaceholderText(loadText("STR_SUMMARY_SEARCH", language));
    m_search->setMinimumWidth(m_search->fontMetrics().horizontalAdvance(m_search->placeholderText()) + 40);
    showCounts();
}

void SummaryPage::setReports(SummaryRows rows, std::function<std::vector<DocumentNode>()> nodes)
{
    m_nodes = std::move(nodes);
    m_model->setRows(std::move(rows));
    m_shown = true;
    showCounts();
    m_table->resizeColumnsToContents();
}

void SummaryPage::clear()
{
    if (!m_shown && !m_nodes)
        return;
    m_nodes = nullptr;
    m_model->setRows({});
    m_shown = false;
    showCounts();
}

void SummaryPage::showSelection(const ShownSelection& selection)
{
    m_table->setColumnHidden(int(SummaryColumn::Label), !selection.jobOpen);
    if (selection.selected) {
        m_evaluation = selection.presenter->evaluation();
        // The planned labels not tested: rows of their own, standing for no report.
        setReports(SummaryRows(selection.presenter, selection.notTestedLabels), selection.nodes);
    } else
        clear();
}

void SummaryPage::showCounts()
{
    // The counts of a large table follow once its rows are judged.
    const std::optional<SummaryCounts> counts = m_shown ? m_model->counts() : std::nullopt;
    m_counts->setText(counts ? QString::fromStdString(countsLine(*counts, m_phrases)) : QString());
    m_rule->setText(m_shown ? QString::fromStdString(ruleName(m_evaluation.rule, m_phrases) + "; " +
                                                     marginRangeText(*m_evaluation.standard, m_phrases,
                                                                     systemDecimalSeparator()))
                            : QString());
}

bool SummaryPage::selectFailing(bool forward)
{
    const int rows = m_model->rowCount();
    const QModelIndex current = m_table->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const int step = forward ? 1 : -1;
    int row = current.isValid() ? current.row() : forward ? -1 : rows;
    for (row += step; row >= 0 && row < rows; row += step) {
        if (!isMatched(m_model->verdictAt(row))) {
            const QModelIndex index = m_model->index(row, column);
            m_table->setCurrentIndex(index);
            m_table->scrollTo(index);
            return true;
        }
    }
    return false;
}

void SummaryPage::chooseRow(const QModelIndex& index)
{
    if (!index.isValid() || !m_nodes)
        return;
    // The nodes are made only now: a table of many reports holds none.
    const std::vector<DocumentNode> nodes = m_nodes();
    if (const std::size_t row = m_model->rowAt(index.row()); row < nodes.size())
        emit reportChosen(nodes[row]);
}

} // namespace kv
