#pragma once
// The program's own pictures, drawn at start-up: the two tree images and the maker's logo.

#include <QIcon>
#include <QPixmap>

namespace kv {

// 16 x 16, transparent: IMAGE_PLAIN a light grey cog-wheel, IMAGE_CHANGED a darker grey cog-wheel
// crossed by a red vertical bar.
QPixmap treeImage(int index);
QIcon treeIcon(int index);

// The maker's logo for the About box, 78 x 93.
QPixmap makerLogo();

} // namespace kv
