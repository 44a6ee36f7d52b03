#pragma once
// The terminal's output, written so that neither a terminal that stops reading (a paused pane, a
// stalled link) nor a descriptor someone else made non-blocking can hold the program or lose
// bytes: it waits for room in ppoll() with the watched signals let through, so a termination
// ends the wait.

#include <string_view>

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

  enum class Sent {
    kAll,      // every byte is on its way to the terminal
    kGivenUp,  // a termination came while waiting for room: the rest is dropped
    kFailed,   // the terminal failed; error() says how, and nothing more is written
  };
  Sent send(std::string_view bytes);
  // The errno of the first failure, or 0.
  int error() const { return error_; }

 private:
  int fd_;
  bool own_ = false;
  int error_ = 0;
};

}  // namespace skaldor
