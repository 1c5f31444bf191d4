#pragma once
// The one face the pictures and the printed report write in.

#include <QFont>

namespace kv {

// The system's sans-serif face at `points`.
QFont sansSerifFont(int points);

// The same face at `points` (fractions kept, for the vector plots and the certificate), bold or not.
QFont sansSerifFont(double points, bool bold = false);

} // namespace kv
