#pragma once
// The help of the program and of each command, every line within 80 columns.

#include <string>
#include <string_view>

#include "cli/arguments.h"

namespace skaldor::cli {

inline constexpr std::size_t kHelpWidth = 80;

// What --help and --version do, as the help lists them.
inline constexpr std::string_view kHelpOptionHelp = "Print this help message and exit";
inline constexpr std::string_view kVersionOptionHelp =
    "Print the program's name and version and exit";

std::string programHelp();
std::string commandHelp(const CommandSpec& command);
// "skaldor 1.0.0\n".
std::string versionText();

}  // namespace skaldor::cli
