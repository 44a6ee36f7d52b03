#pragma once
// The character codes with a meaning of their own on the screen: the blank, and the codes that act
// on the position, the screen or the bell instead of being drawn.

#include <cstdint>

namespace skaldor {

inline constexpr std::uint8_t kBlank = 32;
inline constexpr std::uint8_t kBeep = 7;

// 7 beeps; 9 (Tab), 10 and 13 (line ends), 11 (home), 12 (clear) and 28-31 (cursor moves) act on
// the position or the screen. Every other code, 0, 8 and 27 included, is drawn as its glyph.
constexpr bool actsInsteadOfDrawing(std::uint8_t code) {
  return code == kBeep || (code >= 9 && code <= 13) || (code >= 28 && code <= 31);
}

// The acting codes whose echo moves the print position other than by one cell, or clears.
constexpr bool movesThePosition(std::uint8_t code) {
  return actsInsteadOfDrawing(code) && code != kBeep;
}

}  // namespace skaldor
