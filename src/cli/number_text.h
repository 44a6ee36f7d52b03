#pragma once
// Numbers as the command line writes them.

#include <string>

namespace skaldor::cli {

// The shortest decimal text that reads back to the same float ("0.1", "25", "1e+20", "-0").
std::string shortestText(float value);

// A figure as the screen shows it, through the picture "####.#", without the picture's leading
// blanks ("14.0", "-2.0", "%10000.0", "100.0E+10").
std::string shownFigure(float value);

}  // namespace skaldor::cli
