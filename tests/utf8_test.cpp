// The UTF-8 encoder against the compiler's own encoding of the same characters.

#include "console/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace skaldor {
namespace {

TEST(Utf8, EachLengthAndItsBoundaries) {
  struct Case {
    char32_t character;
    std::string bytes;
  };
  for (const Case& c : {
           Case{U'\0', std::string(1, '\0')},
           Case{U'A', "A"},
           Case{0x7F, "\x7F"},
           Case{0x80, "\u0080"},
           Case{0xE9, "\u00E9"},
           Case{0x7FF, "\u07FF"},
           Case{0x800, "\u0800"},
           Case{0x2591, "\u2591"},  // the entry field's glyph
           Case{0x28FF, "\u28FF"},  // the last braille cell of the chart
           Case{0xFFFD, "\uFFFD"},
           Case{0xFFFF, "\xEF\xBF\xBF"},
           Case{0x10000, "\U00010000"},
           Case{0x1F4E1, "\U0001F4E1"},
           Case{0x10FFFF, "\U0010FFFF"},
       }) {
    EXPECT_EQ(utf8Of(c.character).text(), c.bytes) << std::hex << int(c.character);
    std::string appended = "x";
    appendUtf8(appended, c.character);
    EXPECT_EQ(appended, "x" + c.bytes);
  }
}

}  // namespace
}  // namespace skaldor
