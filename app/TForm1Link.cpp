// The instrument link: the Options dialog and fetching the newest report file from the tester.

#include "app/TForm1.h"

namespace kv {

void TForm1::GetReport1Click() {}

void TForm1::Options1Click() {}

} // namespace kv
