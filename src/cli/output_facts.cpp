// The command line's view of its standard output: a terminal or not, how wide, which characters.
#include <unistd.h>

#include <clocale>
#include <iostream>

#include "cli/command_line.h"
#include "platform/charset.h"
#include "platform/fd_io.h"

namespace skaldor::cli {
namespace {

constexpr int kFileWidth = 80;  // when the output is not a terminal

OutputFacts standardOutputFacts() {
  OutputFacts facts;
  const bool localeSet = std::setlocale(LC_CTYPE, "") != nullptr;
  facts.utf8 = terminalCharset(localeSet) == Charset::kUtf8;
  facts.terminal = ::isatty(STDOUT_FILENO) == 1;
  // A terminal that does not tell its size counts as 80 columns.
  facts.width = facts.terminal ? windowSizeOf(STDOUT_FILENO).columns : kFileWidth;
  return facts;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return runCommandLine(arguments, standardOutputFacts(), std::cout, std::cerr);
}

}  // namespace skaldor::cli
