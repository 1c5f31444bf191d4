#pragma once
// The tree's side of the window ("treePanel"): the filter box over the report tree.

#include "document/Document.h"
#include "texts/TextTables.h"

#include <QWidget>

class QLineEdit;

namespace kv {

class ReportTree;
class TreeFilter;

class TreePanel : public QWidget
{
    Q_OBJECT
public:
    // The tree of `document`, with the filter box ("treeFilterBox") above it.
    explicit TreePanel(Document& document, QWidget* parent = nullptr);

    ReportTree& tree() const { return *m_tree; }
    // The filter box takes the keys, its text selected (Ctrl+F).
    void focusFilter();
    // The filter box's words in `language`.
    void retranslate(Language language);

private:
    ReportTree* m_tree;
    TreeFilter* m_filter;
    QLineEdit* m_filterBox;
};

} // namespace kv
