#pragma once
// `skaldor completion SHELL`: the script that completes skaldor's commands, options and values
// in bash, zsh or fish, written from the program's own tables (see completion_model.h). The build
// writes the three and installs each where its shell reads it.

#include <string>
#include <string_view>

namespace skaldor::cli {

// "bash, zsh or fish".
std::string completionShellNames();

// The script for the shell of that name. Throws UsageError naming the shells there are.
std::string completionScript(std::string_view shell);

}  // namespace skaldor::cli
