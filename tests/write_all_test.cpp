// The one write loop on real pipes: every byte arrives however the reader paces itself and
// whether or not the pipe is non-blocking, a failure says which, and a write that may not wait
// takes only what fits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include "platform/fd_io.h"

namespace skaldor {
namespace {

constexpr std::size_t kPipeSize = 65536;  // the usual; the tests only need it to be about right

// Bytes no two of which at a distance of a pipe's size are alike, so a lost or repeated chunk
// shows.
std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
  return bytes;
}

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    for (int fd : fds) {
      if (fd >= 0) ::close(fd);
    }
  }
  void closeReadEnd() {
    ::close(fds[0]);
    fds[0] = -1;
  }
  int read() const { return fds[0]; }
  int write() const { return fds[1]; }
  int fds[2] = {-1, -1};
};

void setNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Reads everything until the write end closes, a little at a time, so the writer keeps finding
// the pipe full.
std::string readSlowly(int fd) {
  std::string got;
  char buffer[1000];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0) return got;
    got.append(buffer, static_cast<std::size_t>(count));
  }
}

class WriteAllToAPipe : public testing::TestWithParam<bool> {};

TEST_P(WriteAllToAPipe, DeliversEveryByteToASlowReader) {
  Pipe pipe;
  if (GetParam()) setNonBlocking(pipe.write());
  const std::string bytes = pattern(10 * kPipeSize + 123);
  std::string got;
  std::thread reader([&] { got = readSlowly(pipe.read()); });
  const WriteResult result = writeAll(pipe.write(), bytes);
  ::close(pipe.fds[1]);
  pipe.fds[1] = -1;
  reader.join();
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.error, 0);
  EXPECT_TRUE(got == bytes) << got.size() << " bytes arrived of " << bytes.size();
}

INSTANTIATE_TEST_SUITE_P(BlockingOrNot, WriteAllToAPipe, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "NonBlocking" : "Blocking";
                         });

TEST(WriteAll, AFailedWriteSaysWhy) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const WriteResult noSpace = writeAll(full, "x");
  ::close(full);
  EXPECT_EQ(noSpace.end, WriteEnd::kFailed);
  EXPECT_EQ(noSpace.error, ENOSPC);

  Pipe pipe;
  pipe.closeReadEnd();
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  const WriteResult noReader = writeAll(pipe.write(), "x");
  ::sigaction(SIGPIPE, &previous, nullptr);
  EXPECT_EQ(noReader.end, WriteEnd::kFailed);
  EXPECT_EQ(noReader.error, EPIPE);

  const WriteResult closed = writeAll(-1, "x");
  EXPECT_EQ(closed.end, WriteEnd::kFailed);
  EXPECT_EQ(closed.error, EBADF);
}

TEST(WriteAll, AWriteThatMayNotWaitTakesWhatFitsAndGivesUp) {
  for (const bool nonBlocking : {false, true}) {
    Pipe pipe;
    if (nonBlocking) setNonBlocking(pipe.write());
    const auto size = static_cast<std::size_t>(::fcntl(pipe.write(), F_GETPIPE_SZ));
    ASSERT_TRUE(writeAll(pipe.write(), pattern(size / 2), GiveWay::kAtOnce).ok());
    EXPECT_EQ(writeAll(pipe.write(), pattern(size), GiveWay::kAtOnce).end, WriteEnd::kGivenUp);
    setNonBlocking(pipe.read());
    EXPECT_EQ(readSlowly(pipe.read()).size(), size) << "what fitted went, nothing more";
  }
}

}  // namespace
}  // namespace skaldor
