#pragma once

#include "platform/screen_renderer.h"

namespace skaldor {

// The character set the terminal expects, from the locale. Call after setlocale(LC_CTYPE, "").
// When that call failed (a locale the system lacks, such as en_US.UTF-8 on a minimal system), the
// locale's name still tells what the terminal was set up for.
Charset terminalCharset(bool localeSet);

}  // namespace skaldor
