#pragma once
// The one face the pictures and the printed report write in.

#include <QFont>

namespace kv {

// The system's sans-serif face at `points`.
QFont sansSerifFont(int points);

} // namespace kv
