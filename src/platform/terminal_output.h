#pragma once
// The terminal's output, written so that neither a terminal that stops reading (a paused pane, a
// stalled link) nor a descriptor someone else made non-blocking can hold the program or lose
// bytes: it goes through writeAll(), which waits for room with the watched signals let through.

#include <string_view>

#include "platform/fd_io.h"

namespace skaldor {

class TerminalOutput {
 public:
  // Writes to the terminal on `fd` through a description of its own, non-blocking, so that the
  // file status flags shared with the shell are never touched; through `fd` itself when the
  // terminal cannot be opened again.
  explicit TerminalOutput(int fd);
  ~TerminalOutput();
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;

  // The descriptor written to, for a restore from a signal handler.
  int fd() const { return fd_; }

  // Sends `bytes`; once the terminal has failed, nothing more is tried.
  WriteEnd send(std::string_view bytes, GiveWay giveWay);
  // The errno of the first failure, or 0.
  int error() const { return error_; }
  // True when the last send was given up with bytes left over: the terminal was not reading.
  bool blocked() const { return blocked_; }

 private:
  int fd_;
  bool own_ = false;
  bool blocked_ = false;
  int error_ = 0;
};

}  // namespace skaldor
