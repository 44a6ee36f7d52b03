#pragma once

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

}  // namespace skaldor
