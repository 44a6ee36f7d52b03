#pragma once
// The command line front end: `skaldor range ...`, `skaldor sweep ...`, --help and --version.

#include <ostream>
#include <string>
#include <vector>

namespace skaldor::cli {

// What the output goes to; decides the chart's default, width and characters.
struct OutputFacts {
  bool terminal = false;
  int width = 80;
  bool utf8 = false;
};

// Runs the arguments after the program's name. Results and help go to `out`; a mistake is one
// line on `err`, with nothing on `out`, and the status 2. Returns the exit status.
int runCommandLine(const std::vector<std::string>& arguments, const OutputFacts& facts,
                   std::ostream& out, std::ostream& err);

// As above on standard output and standard error, with the facts of standard output.
int runCommandLine(int argc, char** argv);

}  // namespace skaldor::cli
