#include "cli/file_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace skaldor::cli {
namespace {

class DescriptorSource : public ByteSource {
 public:
  DescriptorSource(int fd, bool owned) : fd_(fd), owned_(owned) {}
  DescriptorSource(const DescriptorSource&) = delete;
  DescriptorSource& operator=(const DescriptorSource&) = delete;
  ~DescriptorSource() override {
    if (owned_) ::close(fd_);
  }

  std::size_t read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw ReadError(std::strerror(errno));
    }
  }

  bool ready() override {
    pollfd watched{fd_, POLLIN, 0};
    // An error or a hang-up is ready too: the read says what it is.
    return ::poll(&watched, 1, 0) != 0;
  }

 private:
  int fd_;
  bool owned_;
};

}  // namespace

std::unique_ptr<ByteSource> openSource(const std::string& path) {
  const bool standardInput = path == "-";
  int fd = STDIN_FILENO;
  if (!standardInput) {
    do {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw ReadError(std::strerror(errno));
  }
  auto source = std::make_unique<DescriptorSource>(fd, !standardInput);
  // A directory opens, and fails only at the first read: say so at once.
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) throw ReadError(std::strerror(EISDIR));
  return source;
}

}  // namespace skaldor::cli
