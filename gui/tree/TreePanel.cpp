#include "gui/tree/TreePanel.h"

#include "gui/common/KeepsEscape.h"
#include "gui/tree/ReportTree.h"
#include "gui/tree/TreeFilter.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace kv {

TreePanel::TreePanel(Document& document, QWidget* parent)
    : QWidget(parent), m_tree(new ReportTree(document)), m_filter(new TreeFilter(*m_tree)),
      m_filterBox(new QLineEdit)
{
    setObjectName(QStringLiteral("treePanel"));
    m_filterBox->setObjectName(QStringLiteral("treeFilterBox"));
    m_filterBox->setClearButtonEnabled(true);
    // Reached by Ctrl+F or a click: the window starts with the keys in the tree, where Esc ends it.
    m_filterBox->setFocusPolicy(Qt::ClickFocus);
    // Esc clears the filter, and an empty one hands the keys back to the tree.
    keepEscape(*m_filterBox, [this] {
        if (m_filterBox->text().isEmpty())
            m_tree->setFocus();
        m_filterBox->clear();
    });
    connect(m_filterBox, &QLineEdit::textChanged, m_filter, &TreeFilter::setText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_filterBox);
    layout->addWidget(m_tree);
}

void TreePanel::focusFilter()
{
    m_filterBox->setFocus(Qt::ShortcutFocusReason);
    m_filterBox->selectAll();
}

void TreePanel::retranslate(Language language)
{
    // The narrow panel cuts the words short; hovering shows them whole.
    m_filterBox->setPlaceholderText(loadText("STR_TREEFILTER", language));
    m_filterBox->setToolTip(m_filterBox->placeholderText());
}

} // namespace kv
