#pragma once
// The two number forms of the screen.

#include <string>

namespace skaldor {

// The plain number form: sign cell, up to 7 significant digits, trailing blank (" 3 ", "-6 ",
// " .04 ", " 1.5E-07 ").
std::string formatNumber(float value);
// The picture "####.#" ("   0.0", "  14.0", "%10000.0", "% 100.0E+10").
std::string formatPicture(float value);
// The picture of a figure worked out from stored ones that may lie past the largest float (a range
// in km from its stored miles): within the float range, formatPicture's of the nearest float;
// beyond, the exponent form of the double, decided as formatPicture decides ("% 486.5E+36").
std::string formatWidePicture(double value);

}  // namespace skaldor
