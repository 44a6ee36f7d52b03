#pragma once
// Small wrappers over the system calls the terminal back end needs, each retrying on EINTR.

#include <string_view>

namespace skaldor {

// Writes all of `bytes`, looping on short writes and EINTR. False when the descriptor fails (the
// terminal went away); the caller has nothing better to do than carry on.
bool writeAll(int fd, std::string_view bytes);

struct WindowSize {
  int rows = 0;
  int columns = 0;
};
// The terminal's window size; 80x24 when the terminal does not tell.
WindowSize windowSizeOf(int fd);

}  // namespace skaldor
