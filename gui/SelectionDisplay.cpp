/*
 * Turns a tree node into what the window shows: each record is evaluated, its text lines are
 * appended and its graphs are drawn into the shared pictures. A file node runs its children
 * through the same step, so their lines follow one another and their plots go into the same
 * pictures.
 */
#include "gui/SelectionDisplay.h"

#include "gui/ReportTree.h"
#include "present/DataText.h"

namespace kv {

namespace {

// context.texts and context.evaluation.standard must be set, since both are dereferenced once the
// node has a record.
void showReport(TreeNode& node, const DisplayContext& context, GraphPictures& pictures, QStringList& lines)
{
    MeasurementRecord* record = node.record();
    if (!record)
        return;
    evaluateRecord(*record, context.evaluation);
    const std::string fileText = node.parentNode() ? node.parentNode()->label().toStdString() : std::string();
    for (const std::string& line :
         buildDataText(record, fileText, node.label().toStdString(), context.standardName, *context.texts,
                       context.decimalSeparator))
        lines.append(QString::fromStdString(line));
    drawGraphs(pictures, context.pageHeight, *record, *context.evaluation.standard);
}

} // namespace

NodeDisplay displayNode(TreeNode& node, const DisplayContext& context, GraphPictures& pictures)
{
    NodeDisplay display;
    const QString prefix = QStringLiteral("Kabview - ");
    const QString gap = QStringLiteral("   ");
    if (node.record()) {
        showReport(node, context, pictures, display.lines);
        TreeNode* file = node.parentNode();
        const int count = file ? file->childCount() : 1;
        // indexOfChild() counts from 0, so the third of 12 reports shows "3 / 12"; a report
        // without a file node shows "1 / 1".
        const int place = file ? file->indexOfChild(&node) + 1 : 1;
        display.caption = prefix + (file ? file->label() : QString()) + gap + QString::number(place) +
                          QStringLiteral(" / ") + QString::number(count);
    } else {
        for (int i = 0; i < node.childCount(); ++i)
            showReport(*node.childNode(i), context, pictures, display.lines);
        display.caption = prefix + node.label() + gap + QString::number(node.childCount());
    }
    return display;
}

} // namespace kv
