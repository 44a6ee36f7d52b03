#pragma once
// UTF-8, the one encoder of Unicode characters into bytes: the screen's glyphs, the chart's dots.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skaldor {

// One character's UTF-8 bytes, one to four of them. A value type, so that tables of glyphs can
// be worked out when the program is compiled.
struct Utf8Character {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;

  constexpr std::string_view text() const { return {bytes.data(), size}; }
};

// The UTF-8 form of a Unicode scalar value (U+0000 to U+10FFFF, surrogates excluded).
constexpr Utf8Character utf8Of(char32_t character) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  const auto continuation = [&](int shift) { return byte(0x80 | ((character >> shift) & 0x3F)); };
  Utf8Character encoded;
  if (character < 0x80) {
    encoded.bytes = {byte(character)};
    encoded.size = 1;
  } else if (character < 0x800) {
    encoded.bytes = {byte(0xC0 | (character >> 6)), continuation(0)};
    encoded.size = 2;
  } else if (character < 0x10000) {
    encoded.bytes = {byte(0xE0 | (character >> 12)), continuation(6), continuation(0)};
    encoded.size = 3;
  } else {
    encoded.bytes = {byte(0xF0 | (character >> 18)), continuation(12), continuation(6),
                     continuation(0)};
    encoded.size = 4;
  }
  return encoded;
}

inline void appendUtf8(std::string& out, char32_t character) {
  out.append(utf8Of(character).text());
}

}  // namespace skaldor
