#pragma once
// UTF-8, the one encoder of Unicode characters into bytes (the screen's glyphs, the chart's dots),
// and the one rule of which bytes form a character, for text that is shown or written back out.

#include <array>
#include <cstddef>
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

// The length of the UTF-8 character at the start of `text`, one to four bytes, or 0 when it does
// not start with one: a lone continuation byte, an overlong form, a surrogate, a code past
// U+10FFFF or a character cut short. An ASCII byte, control bytes included, is a character.
constexpr std::size_t utf8CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// A byte that is shown as its value rather than as itself, one that is no part of a character
// or a control: "\xff", lower-case hex, as a person reads it back.
constexpr std::array<char, 4> escapedByte(unsigned char byte) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

}  // namespace skaldor
