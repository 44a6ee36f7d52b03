/*
 * Asks the descriptor first, then the TERM environment variable, whether drawing is possible.
 */
#include "platform/screen_terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace skaldor {

bool isScreenTerminal(int fd) {
  if (::isatty(fd) != 1) return false;
  const char* term = std::getenv("TERM");
  // An unset TERM passes, and is tested first because string_view must not be built from null.
  return term == nullptr || std::string_view(term) != "dumb";
}

}  // namespace skaldor
