#pragma once
// Numbers as the command line writes them.

#include <string>

namespace skaldor::cli {

// The shortest decimal text that reads back to the same float ("0.1", "25", "1e+20", "-0").
std::string shortestText(float value);

}  // namespace skaldor::cli
