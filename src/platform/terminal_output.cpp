#include "platform/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/signal_watch.h"

namespace skaldor {

TerminalOutput::TerminalOutput(int fd) : fd_(fd) {
  // Opening the terminal again gives a new open file description: O_NONBLOCK set on it is this
  // program's alone. O_NOCTTY: it must not become the controlling terminal.
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const int own = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (own >= 0 && ::isatty(own) == 1) {
    fd_ = own;
    own_ = true;
  } else if (own >= 0) {
    ::close(own);
  }
}

TerminalOutput::~TerminalOutput() {
  if (own_) ::close(fd_);
}

TerminalOutput::Sent TerminalOutput::send(std::string_view bytes) {
  if (error_ != 0) return Sent::kFailed;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno != EINTR && errno != EAGAIN) {
      error_ = errno;
      return Sent::kFailed;
    }
    if (SignalWatch::termination() != 0) return Sent::kGivenUp;
    if (errno == EAGAIN) {
      // Full: wait for room, or for a signal. A hangup or an error wakes it too, and the next
      // write tells which.
      pollfd output{fd_, POLLOUT, 0};
      ::ppoll(&output, 1, nullptr, SignalWatch::waitMask());
      if (SignalWatch::termination() != 0) return Sent::kGivenUp;
    }
  }
  return Sent::kAll;
}

}  // namespace skaldor
