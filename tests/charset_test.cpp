/*
 * Pins down how the terminal's character set is chosen. Each row of one table gives a locale
 * codeset, three locale variables and the expected answer. A codeset that is present decides
 * alone, and the variables count when it is absent.
 */
#include "platform/charset.h"

#include <gtest/gtest.h>

namespace skaldor {
namespace {

struct CharsetCase {
  const char* what;
  std::optional<std::string_view> codeset;  // empty: setlocale() failed
  LocaleVariables variables;
  Charset expected;
};

TEST(TerminalCharset, FollowsTheLocaleOrElseTheNameItWasGiven) {
  // The variables stand in the order LC_ALL, LC_CTYPE, LANG, and the first that is not empty
  // decides: {"C", "", "en_US.UTF-8"} stops at "C" and gives kAscii.
  const CharsetCase cases[] = {
      {"a UTF-8 locale", "UTF-8", {"", "", "C.UTF-8"}, Charset::kUtf8},
      {"a locale of another codeset", "ISO-8859-1", {"", "", "de_DE.UTF-8"}, Charset::kAscii},
      {"the C locale", "ANSI_X3.4-1968", {"", "", ""}, Charset::kAscii},
      {"a missing locale named UTF-8", std::nullopt, {"en_US.UTF-8", "", ""}, Charset::kUtf8},
      {"spelled utf8", std::nullopt, {"", "de_DE.utf8", ""}, Charset::kUtf8},
      {"spelled UTF8, in LANG", std::nullopt, {"", "", "ja_JP.UTF8"}, Charset::kUtf8},
      {"LC_ALL before LANG", std::nullopt, {"C", "", "en_US.UTF-8"}, Charset::kAscii},
      {"LC_CTYPE before LANG", std::nullopt, {"", "POSIX", "en_US.UTF-8"}, Charset::kAscii},
      {"LC_ALL before LC_CTYPE", std::nullopt, {"fr_FR.UTF-8", "C", ""}, Charset::kUtf8},
      {"another codeset named", std::nullopt, {"", "", "ja_JP.eucJP"}, Charset::kAscii},
      {"UTF without 8", std::nullopt, {"", "", "xx_XX.UTF-16"}, Charset::kAscii},
      {"nothing set", std::nullopt, {"", "", ""}, Charset::kAscii},
  };
  for (const CharsetCase& c : cases) {
    // The label tells which row failed, since the loop goes on after a mismatch.
    EXPECT_EQ(charsetFor(c.codeset, c.variables), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace skaldor
