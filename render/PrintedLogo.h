#pragma once
// The maker's logo at the head of every printed page: the report's and the certificate's.

#include <QImage>

namespace kv {

// The 275 x 76 pixel logo, loaded once.
const QImage& printedLogo();

} // namespace kv
