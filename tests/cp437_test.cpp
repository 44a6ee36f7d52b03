// The glyphs of code page 437 against the system's own converter, and the way back from Unicode.

#include "console/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace skaldor {
namespace {

// One PC code through iconv's CP437 to UTF-8, or "" when the converter fails.
std::string systemUtf8(std::uint8_t code) {
  iconv_t converter = iconv_open("UTF-8", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  char in = static_cast<char>(code);
  std::array<char, 8> out{};
  char* inPointer = &in;
  char* outPointer = out.data();
  std::size_t inLeft = 1;
  std::size_t outLeft = out.size();
  const std::size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) return {};
  return {out.data(), outPointer};
}

TEST(Cp437, PrintableAndHighCodesMatchTheSystemConverter) {
  ASSERT_EQ(systemUtf8('A'), "A") << "no CP437 converter on this system";
  for (int code = 32; code < 256; ++code) {
    if (code == 127) continue;  // shown as its PC glyph, below
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(cp437ToUtf8(c), systemUtf8(c)) << "code " << code;
  }
}

TEST(Cp437, ControlCodesShowAsThePcGlyphsAndZeroAsABlank) {
  EXPECT_EQ(cp437ToUtf8(0), " ");
  EXPECT_EQ(cp437ToUtf8(1), "\u263A");
  EXPECT_EQ(cp437ToUtf8(7), "\u2022");
  EXPECT_EQ(cp437ToUtf8(13), "\u266A");
  EXPECT_EQ(cp437ToUtf8(27), "\u2190");
  EXPECT_EQ(cp437ToUtf8(31), "\u25BC");
  EXPECT_EQ(cp437ToUtf8(127), "\u2302");
  for (int code = 1; code < 32; ++code) {
    const std::string_view glyph = cp437ToUtf8(static_cast<std::uint8_t>(code));
    EXPECT_GE(glyph.size(), 2U) << "code " << code << " would reach the terminal as a control";
  }
}

// Decodes one UTF-8 character of one to three bytes.
char32_t decoded(std::string_view utf8) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(utf8[i] & 0xFF); };
  if (utf8.size() == 1) return byte(0);
  if (utf8.size() == 2) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
  return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

TEST(Cp437, HighGlyphsMapBackAndControlGlyphsDoNot) {
  for (int code = 128; code < 256; ++code) {
    EXPECT_EQ(unicodeToCp437(decoded(cp437ToUtf8(static_cast<std::uint8_t>(code)))), code);
  }
  for (int code = 0; code < 128; ++code)
    EXPECT_EQ(unicodeToCp437(static_cast<char32_t>(code)), code);
  for (int code : {1, 13, 27, 31, 127}) {
    EXPECT_EQ(unicodeToCp437(decoded(cp437ToUtf8(static_cast<std::uint8_t>(code)))), -1)
        << "the glyph of " << code << " read back as a key";
  }
  EXPECT_EQ(unicodeToCp437(U'\u20AC'), -1);  // the euro sign has no PC code
}

}  // namespace
}  // namespace skaldor
