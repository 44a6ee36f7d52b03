#include "platform/terminal_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace skaldor {

TerminalOutput::TerminalOutput(int fd) : fd_(fd) {
  // Opening the terminal again gives a new open file description: O_NONBLOCK set on it is this
  // program's alone. O_NOCTTY: it must not become the controlling terminal.
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  // Above the standard descriptors: in place of a closed one it would be taken for that end.
  const int own =
      aboveStandardDescriptors(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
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

WriteEnd TerminalOutput::send(std::string_view bytes, GiveWay giveWay) {
  if (error_ != 0) return WriteEnd::kFailed;
  const WriteResult result = writeAll(fd_, bytes, giveWay);
  blocked_ = result.end == WriteEnd::kGivenUp;
  error_ = result.error;
  return result.end;
}

}  // namespace skaldor
