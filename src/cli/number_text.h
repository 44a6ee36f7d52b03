#pragma once
// Numbers as the command line reads and writes them.

#include <string>
#include <string_view>

namespace skaldor::cli {

// True when the whole text is one number as the screen's numeric conversion reads it (blanks
// anywhere, a sign, digits with a point, an exponent, an &H, &O or & whole number, one type mark at
// the end) with at least one digit: nothing is left over that the conversion would ignore.
bool isWholeNumber(std::string_view text);

// The shortest decimal text that reads back to the same float ("0.1", "25", "1e+20", "-0").
std::string shortestText(float value);

}  // namespace skaldor::cli
