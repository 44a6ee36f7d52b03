#include "platform/charset.h"

#include <langinfo.h>

#include <cstdlib>
#include <string_view>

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
      if (!rest.empty() && rest[0] == '-') rest.remove_prefix(1);
      if (!rest.empty() && rest[0] == '8') return true;
    }
  }
  return false;
}

// LC_ALL, LC_CTYPE and LANG in the order the C library reads them.
std::string_view localeName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

Charset terminalCharset(bool localeSet) {
  if (localeSet) {
    return std::string_view(nl_langinfo(CODESET)) == "UTF-8" ? Charset::kUtf8 : Charset::kAscii;
  }
  return namesUtf8(localeName()) ? Charset::kUtf8 : Charset::kAscii;
}

}  // namespace skaldor
