// The command line's view of its standard output: a terminal or not, how wide, which characters.
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <iostream>

#include "cli/command_line.h"
#include "platform/charset.h"

namespace skaldor::cli {
namespace {

constexpr int kFileWidth = 80;  // when the output is not a terminal, or it will not say

OutputFacts standardOutputFacts() {
  OutputFacts facts;
  const bool localeSet = std::setlocale(LC_CTYPE, "") != nullptr;
  facts.utf8 = terminalCharset(localeSet) == Charset::kUtf8;
  facts.terminal = ::isatty(STDOUT_FILENO) == 1;
  facts.width = kFileWidth;
  winsize size{};
  if (facts.terminal && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    facts.width = size.ws_col;
  }
  return facts;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return runCommandLine(arguments, standardOutputFacts(), std::cout, std::cerr);
}

}  // namespace skaldor::cli
