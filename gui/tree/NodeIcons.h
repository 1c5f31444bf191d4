#pragma once
// The icons of the report tree's nodes, drawn as shapes at whatever size and pixel ratio they are
// shown, so that they stay sharp at any scale: a file is a sheet of paper, a report the tester's
// cog-wheel; a warning triangle marks a file with problems, an orange dot one the user changed.

#include <QIcon>

namespace kv {

// What a node's icon shows.
struct NodeLook
{
    bool file = false;    // a sheet of paper; else a report's cog-wheel
    bool changed = false; // tree editing touched the node during this run
    bool problem = false; // a file not read, cut short or holding error entries
};

// The icon of a node that looks like `look`; drawn anew at every size and pixel ratio asked for.
QIcon nodeIcon(NodeLook look);

} // namespace kv
