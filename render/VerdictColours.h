#pragma once
// The colour of a cable matched by the tester's rule only ("PASS*"), the same in the tree, on the
// Summary page and on the certificate: never the pass green, nor the fail red.

#include <QColor>

namespace kv {

// Amber: matched, but not by the strict rule.
const QColor TESTER_RULE_COLOUR(190, 100, 0);

} // namespace kv
