#pragma once
// The PC character set (code page 437) and its Unicode glyphs.

#include <cstdint>
#include <string_view>

namespace skaldor {

// The UTF-8 form of a cell's glyph: code 0 as a blank, 1-31 and 127 as their PC glyphs,
// 176 as U+2591. Never a control byte.
std::string_view cp437ToUtf8(std::uint8_t code);

// A printable ASCII stand-in for terminals without UTF-8 (bytes 32 to 126 only).
char cp437ToAscii(std::uint8_t code);
// The same stand-in as a one-character text.
std::string_view cp437ToAsciiText(std::uint8_t code);

// The PC code of a Unicode character, or -1 when code page 437 has none. Control characters
// (below 32 and 127) map to themselves, so typed control keys keep their codes; the glyphs shown
// for those codes do not map back, so a pasted glyph never turns into a control key.
int unicodeToCp437(char32_t character);

}  // namespace skaldor
