#pragma once

#include <optional>
#include <string_view>

#include "platform/screen_renderer.h"

namespace skaldor {

// The locale variables in the order the C library reads them; empty when unset.
struct LocaleVariables {
  std::string_view lcAll;
  std::string_view lcCtype;
  std::string_view lang;
};

// The character set the terminal expects. `codeset` is the locale's codeset when
// setlocale(LC_CTYPE, "") took the locale. When that call failed (a locale the system lacks,
// such as en_US.UTF-8 on a minimal system), the locale's name still tells what the terminal was
// set up for.
Charset charsetFor(std::optional<std::string_view> codeset, const LocaleVariables& variables);

// The same from this process's locale and environment. Call after setlocale(LC_CTYPE, "").
Charset terminalCharset(bool localeSet);

}  // namespace skaldor
