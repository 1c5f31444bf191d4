/*
 * Turns a tree node into what the window shows: text lines, graphs and a caption. A report node
 * shows itself, a file node its reports in tree order. Either way ShowReport evaluates the record,
 * appends its text to the lines so far and draws its graphs into the pictures shared by the whole
 * display.
 */
#include "app/SelectionDisplay.h"

#include "app/ReportTree.h"
#include "view/CableText.h"

namespace kv {

namespace {

void ShowReport(TreeNode& node, const DisplayContext& context, GraphPictures& pictures, QStringList& lines)
{
    MeasurementRecord* record = node.Record();
    if (!record)
        return;
    // Evaluated at each display, so that the settings in the context given now are the ones
    // applied.
    EvaluateRecord(*record, context.evaluation);
    const std::string fileText = node.Parent() ? node.Parent()->Text().toStdString() : std::string();
    for (const std::string& line :
         BuildCableText(record, fileText, node.Text().toStdString(), context.standardName, *context.texts,
                        context.decimalSeparator))
        lines.append(QString::fromStdString(line));
    DrawGraphs(pictures, context.pageHeight, *record, *context.evaluation.standard);
}

} // namespace

NodeDisplay DisplayNode(TreeNode& node, const DisplayContext& context, GraphPictures& pictures)
{
    NodeDisplay display;
    const QString prefix = QStringLiteral("Kabview - ");
    const QString gap = QStringLiteral("   ");
    if (node.Record()) {
        ShowReport(node, context, pictures, display.lines);
        TreeNode* file = node.Parent();
        const int count = file ? file->childCount() : 1;
        // indexOfChild counts from 0: the third of 12 reports has index 2 and reads "3 / 12". A
        // report without a file reads "1 / 1".
        const int place = file ? file->indexOfChild(&node) + 1 : 1;
        display.caption = prefix + (file ? file->Text() : QString()) + gap + QString::number(place) +
                          QStringLiteral(" / ") + QString::number(count);
    } else {
        for (int i = 0; i < node.childCount(); ++i)
            ShowReport(*node.Child(i), context, pictures, display.lines);
        display.caption = prefix + node.Text() + gap + QString::number(node.childCount());
    }
    return display;
}

} // namespace kv
