#pragma once
// The two images of the report tree's nodes, drawn when first asked for.

#include <QIcon>
#include <QPixmap>

namespace kv {

constexpr int IMAGE_PLAIN = 0;   // unchanged since loading
constexpr int IMAGE_CHANGED = 1; // tree editing touched the node

// 16 x 16, transparent: IMAGE_PLAIN a light grey cog-wheel, IMAGE_CHANGED a darker grey cog-wheel
// crossed by a red vertical bar.
QPixmap treeImage(int index);
// The same image as the icon of a node.
QIcon treeIcon(int index);

} // namespace kv
