#pragma once
// Numbers as the front ends beside the screen write them.

#include <string>
#include <string_view>

namespace skaldor::link {

// The shortest decimal text that reads back to the same float ("0.1", "25", "1e+20", "-0").
std::string shortestText(float value);

// The same digits as a person types a value: in plain decimal form from 0.000001 up to below
// 1e21 ("100000", "0.00001", "-2"), as JavaScript writes numbers; an exponent only beyond
// ("1e-07", "3.4028235e+38"). Reads back to the same float.
std::string typedText(float value);

// typedText(value) for the value that `typed` was read as: `typed` itself when it is already
// in that form (digits as a person types them, at most 6 significant, no zero they would drop),
// which saves writing the float out again.
std::string typedTextOf(std::string_view typed, float value);

// A figure as the screen shows it, through the picture "####.#", without the picture's leading
// blanks ("14.0", "-2.0", "%10000.0", "100.0E+10").
std::string shownFigure(float value);

}  // namespace skaldor::link
