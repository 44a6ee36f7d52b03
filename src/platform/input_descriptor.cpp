/*
 * Reads one input through a plain descriptor. Construction settles the descriptor and any opening
 * error; read() and ready() then use it without checking that error.
 */
#include "platform/input_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace skaldor {
namespace {

// EISDIR for a directory, 0 for anything else: what it is, the first read says.
int directoryError(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : 0;
}

}  // namespace

// directoryError(fd_) relies on fd_ being declared before openError_, since members are
// initialised in declaration order.
InputDescriptor::InputDescriptor() : fd_(STDIN_FILENO), openError_(directoryError(fd_)) {}

InputDescriptor::InputDescriptor(const std::string& path) {
  do {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    openError_ = errno;
    return;
  }
  // Set before the directory check, so a directory that did open is still closed by the
  // destructor.
  owned_ = true;
  openError_ = directoryError(fd_);
}

InputDescriptor::~InputDescriptor() {
  if (owned_) ::close(fd_);
}

ReadResult InputDescriptor::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    if (errno != EINTR) return {0, errno};
  }
}

bool InputDescriptor::ready() const {
  pollfd watched{fd_, POLLIN, 0};
  // Only a timeout returns 0; a failed poll() gives -1 and so counts as ready.
  return ::poll(&watched, 1, 0) != 0;
}

bool InputDescriptor::isTerminal() const {
  return ::isatty(fd_) == 1;
}

}  // namespace skaldor
