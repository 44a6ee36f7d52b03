#pragma once
// The command line front end: `skaldor range ...`, `skaldor sweep ...`, --help and --version.

#include <string>
#include <vector>

#include "link/output.h"

namespace skaldor::cli {

// What the output goes to; decides the chart's default, width and characters.
struct OutputFacts {
  bool terminal = false;
  int width = 80;
  bool utf8 = false;
};

// The exit status of a mistake in the arguments.
inline constexpr int kUsageStatus = 2;

// Runs the arguments after the program's name and returns the exit status. Results and help go
// to `out`; a mistake is one line on `err`, with nothing on `out`, and the status 2; an output
// that cannot be written is one line on `err` and the status 1.
int runCommandLine(const std::vector<std::string>& arguments, const OutputFacts& facts,
                   link::Output& out, link::Output& err);

// As above on standard output and standard error, with the facts of standard output. Running
// out of memory is one line on standard error and the status 1.
int runCommandLine(int argc, char** argv);

}  // namespace skaldor::cli
