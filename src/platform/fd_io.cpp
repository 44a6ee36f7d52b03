#include "platform/fd_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/signal_watch.h"

namespace skaldor {
namespace {

// True when a write to `fd` may wait inside the kernel for room: it is blocking, and it is a
// pipe, a socket or a device rather than a file.
bool writesMayBlock(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_NONBLOCK) != 0) return false;
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;  // the write tells what is wrong
  return !S_ISREG(status.st_mode) && !S_ISBLK(status.st_mode);
}

bool givesWayNow(GiveWay giveWay) {
  switch (giveWay) {
    case GiveWay::kAtOnce:
      return true;
    case GiveWay::kToTerminationOrStop:
      return SignalWatch::termination() != 0 || SignalWatch::stopAsked();
    case GiveWay::kToTermination:
      break;
  }
  return SignalWatch::termination() != 0;
}

// Waits until `fd` takes more (or has failed or hung up: the next write tells). False when it
// gave way first.
bool waitForRoom(int fd, GiveWay giveWay) {
  pollfd output{fd, POLLOUT, 0};
  for (;;) {
    // A look without letting signals through first, so a signal already recorded does not
    // drop bytes that there is room for.
    if (::poll(&output, 1, 0) > 0) return true;
    if (givesWayNow(giveWay)) return false;
    ::ppoll(&output, 1, nullptr, SignalWatch::waitMask());
  }
}

}  // namespace

WriteResult writeAll(int fd, std::string_view bytes, GiveWay giveWay) {
  // A blocking write that does not fit would wait inside the kernel, where the watched signals,
  // blocked outside the program's waits, cannot end it. So the loop waits for room itself and
  // writes no more than a descriptor that polls writable takes at once (PIPE_BUF for a pipe).
  const bool mayBlock = writesMayBlock(fd);
  while (!bytes.empty()) {
    std::size_t chunk = bytes.size();
    if (mayBlock) {
      if (!waitForRoom(fd, giveWay)) return {WriteEnd::kGivenUp};
      chunk = std::min<std::size_t>(chunk, PIPE_BUF);
    }
    const ssize_t written = ::write(fd, bytes.data(), chunk);
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return {WriteEnd::kFailed, errno};
    // Non-blocking (set by this program or by anyone sharing the descriptor): wait for room.
    if (!waitForRoom(fd, giveWay)) return {WriteEnd::kGivenUp};
  }
  return {};
}

int aboveStandardDescriptors(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int above = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  return above;
}

bool isTerminal(int fd) {
  return ::isatty(fd) == 1;
}

WindowSize windowSizeOf(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    return {size.ws_row, size.ws_col};
  }
  return {24, 80};
}

}  // namespace skaldor
