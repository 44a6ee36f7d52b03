#pragma once
// Small wrappers over the system calls the back ends need, each retrying on EINTR.

#include <string_view>

namespace skaldor {

// Writes all of `bytes`, looping on short writes and EINTR, and waiting for room when the
// descriptor is non-blocking (EAGAIN). False when the descriptor fails; errno then says why.
bool writeAll(int fd, std::string_view bytes);

struct WindowSize {
  int rows = 0;
  int columns = 0;
};
// The terminal's window size; 80x24 when the terminal does not tell.
WindowSize windowSizeOf(int fd);

}  // namespace skaldor
