/*
 * Maps letters and digits to their Alt scan codes and decides which key strings are valid. A
 * two-character key is tried against the function-key range, the Alt codes, then a table of the
 * rest. The Alt-letter check searches the same mapping that produces those codes, so the two
 * agree.
 */
#include "console/pc_keys.h"

#include <algorithm>
#include <array>

namespace skaldor {
namespace {

// Besides F1 to F10.
constexpr std::array<std::uint8_t, 14> kKnownScanCodes = {
    scan::kCtrlAt, scan::kShiftTab, scan::kHome, scan::kUp,   scan::kPageUp,
    scan::kLeft,   scan::kRight,    scan::kEnd,  scan::kDown, scan::kPageDown,
    scan::kInsert, scan::kDelete,   scan::kF11,  scan::kF12};

bool isAltScan(std::uint8_t code) {
  if (code >= scan::kAlt1 && code <= scan::kAlt0) return true;
  // The mapping is nonzero for a to z, so code 0 never matches.
  for (std::uint8_t letter = 'a'; letter <= 'z'; ++letter) {
    if (scan::altLetter(letter) == code) return true;
  }
  return false;
}

}  // namespace

bool scan::isFunctionKey(std::uint8_t code) {
  return code >= scan::kF1 && code <= scan::kF1 + 9;
}

std::uint8_t scan::altLetter(std::uint8_t letter) {
  // The PC keyboard's letter keys, a to z.
  static constexpr std::array<std::uint8_t, 26> kLetterKeys = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                               36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                               31, 20, 22, 47, 17, 45, 21, 44};
  // 'Q' becomes 'q', index 16, which gives 16.
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<std::uint8_t>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return 0;
  return kLetterKeys[letter - 'a'];
}

std::uint8_t scan::altDigit(std::uint8_t digit) {
  if (digit == '0') return scan::kAlt0;
  if (digit < '1' || digit > '9') return 0;
  return static_cast<std::uint8_t>(scan::kAlt1 + (digit - '1'));
}

bool isValidKey(std::string_view key) {
  if (key.size() == 1) return true;
  if (key.size() != 2 || key[0] != '\0') return false;
  // Where char is signed, F12's 134 would be negative here and miss its table entry without the
  // cast.
  const auto code = static_cast<std::uint8_t>(key[1]);
  return scan::isFunctionKey(code) || isAltScan(code) ||
         std::find(kKnownScanCodes.begin(), kKnownScanCodes.end(), code) != kKnownScanCodes.end();
}

}  // namespace skaldor
