#pragma once
// The help of the program and of each command, every line within 80 columns.

#include <string>

#include "cli/arguments.h"

namespace skaldor::cli {

inline constexpr std::size_t kHelpWidth = 80;

std::string programHelp();
std::string commandHelp(const CommandSpec& command);
// "skaldor 1.0.0", then the copyright, the licence and the warranty, as GNU programs give them.
std::string versionText();

}  // namespace skaldor::cli
