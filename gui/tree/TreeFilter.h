#pragma once
// The filter over the report tree: only the reports whose label, number or device holds the text
// typed (any case) are listed, with their files; the tree's nodes stay the document's, so selection,
// dragging and the pop-up menus act on the real nodes. It follows the document's changes.

#include <QObject>
#include <QString>
#include <QTimer>

namespace kv {

class ReportTree;

class TreeFilter : public QObject
{
    Q_OBJECT
public:
    // Filters `tree`, showing everything until a text is set.
    explicit TreeFilter(ReportTree& tree);

    // Lists only what `text` (blanks around it left out) finds; every node again when it is blank.
    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // Whether the report of `row` under the file `fileRow` is listed. For tests.
    bool isListed(int fileRow, int row) const;

private:
    // Hides and shows the nodes as the text says, once the document's change is over.
    void applySoon();
    void apply();

    ReportTree& m_tree;
    QString m_text;
    QTimer m_again;
    bool m_wasFiltered = false; // nodes may be hidden from the last text
};

} // namespace kv
