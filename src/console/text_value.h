#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/numeric_error.h"

namespace skaldor {

// The numeric value of a typed text, rounded to a 32-bit float. Text without a number is 0.
// Throws NumericError: kOverflow for a magnitude of 2^128 - 2^103 or more, kTypeMismatch for a
// misplaced type mark.
float textValue(std::string_view text);

// True when the whole text is one number as textValue reads it (blanks anywhere, a sign, digits
// with a point, an exponent, an &H, &O or & number, one type mark at the end) with at least one
// digit: nothing is left over that textValue would ignore. Whether the number is too large or its
// type mark fits is left to textValue.
bool spellsOneNumber(std::string_view text);

// textValue of a text that spellsOneNumber, read once; nullopt for any other text.
std::optional<float> oneNumberValue(std::string_view text);

// The value a text spells before textValue rounds it: (-1 if negative) x digits x 10^power, the
// digits being those that count (empty for 0). A & number is its whole value, read as a signed
// 16-bit number when it fits in 16 bits, as textValue reads it. nullopt for a & number too long
// to keep exactly, whose value is then only its float. Type marks and the size of the number are
// textValue's to check.
struct SpelledDecimal {
  bool negative = false;
  std::string digits;
  std::int64_t power = 0;
};
std::optional<SpelledDecimal> spelledDecimal(std::string_view text);

}  // namespace skaldor
