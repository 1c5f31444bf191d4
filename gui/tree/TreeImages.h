#pragma once
// The image indices of the report tree's nodes, as the tree model gives them (IMAGE_INDEX_ROLE);
// the icons themselves are drawn by NodeIcons.

namespace kv {

constexpr int IMAGE_PLAIN = 0;   // unchanged since loading
constexpr int IMAGE_CHANGED = 1; // tree editing touched the node

} // namespace kv
