#pragma once
// What the window shows for a tree node: the data text, the plots and the caption.

#include "model/Evaluation.h"
#include "present/InterfaceTexts.h"
#include "render/GraphPictures.h"

#include <QString>
#include <QStringList>

#include <string>

namespace kv {

class TreeNode;

struct DisplayContext
{
    Evaluation evaluation;
    std::string standardName;
    const DataTextPhrases* texts = nullptr;
    std::string decimalSeparator;
    int pageHeight = 0; // Hp
};

struct NodeDisplay
{
    QStringList lines; // the data text, line by line
    QString caption;   // the window caption
};

// Evaluates the node's report, or every report of a node without record (a file node), builds their
// data text and plots them into `pictures`, which hold the empty frames.
NodeDisplay displayNode(TreeNode& node, const DisplayContext& context, GraphPictures& pictures);

} // namespace kv
