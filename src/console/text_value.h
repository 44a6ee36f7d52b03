#pragma once

#include <string_view>

#include "model/numeric_error.h"

namespace skaldor {

// The numeric value of a typed text, rounded to a 32-bit float. Text without a number is 0.
// Throws NumericError: kOverflow for a magnitude of 2^128 - 2^103 or more, kTypeMismatch for a
// misplaced type mark.
float textValue(std::string_view text);

}  // namespace skaldor
