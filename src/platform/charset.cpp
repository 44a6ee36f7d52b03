/*
 * Chooses UTF-8 or ASCII for the terminal, from the C library's codeset when the locale was set
 * and otherwise from the locale names in the environment.
 */
#include "platform/charset.h"

#include <langinfo.h>

#include <cstdlib>

namespace skaldor {
namespace {

bool namesUtf8(std::string_view name) {
  // The spellings in use: UTF-8, utf8, UTF8 and utf-8.
  for (std::size_t i = 0; i + 3 < name.size() + 1; ++i) {
    std::string_view rest = name.substr(i);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (rest.size() >= 3 && lower(rest[0]) == 'u' && lower(rest[1]) == 't' &&
        lower(rest[2]) == 'f') {
      rest.remove_prefix(3);
      // The hyphen is optional, so "en_US.utf8" and "en_US.UTF-8" both match.
      if (!rest.empty() && rest[0] == '-') rest.remove_prefix(1);
      if (!rest.empty() && rest[0] == '8') return true;
    }
  }
  return false;
}

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

Charset charsetFor(std::optional<std::string_view> codeset, const LocaleVariables& variables) {
  if (codeset) return *codeset == "UTF-8" ? Charset::kUtf8 : Charset::kAscii;
  // The first one set names the locale, as in the C library.
  for (std::string_view name : {variables.lcAll, variables.lcCtype, variables.lang}) {
    // An empty variable counts as unset, and the first other one decides alone: LC_ALL=C gives
    // ASCII even when LANG names UTF-8.
    if (!name.empty()) return namesUtf8(name) ? Charset::kUtf8 : Charset::kAscii;
  }
  return Charset::kAscii;
}

Charset terminalCharset(bool localeSet) {
  std::optional<std::string_view> codeset;
  // nl_langinfo describes the program's current locale, which says nothing of the user's until
  // that has been set.
  if (localeSet) codeset = nl_langinfo(CODESET);
  return charsetFor(codeset, {variable("LC_ALL"), variable("LC_CTYPE"), variable("LANG")});
}

}  // namespace skaldor
