#include "platform/terminal_keyboard.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/program_end.h"
#include "platform/signal_watch.h"

namespace skaldor {
namespace {

constexpr int kInputFd = STDIN_FILENO;

timespec toTimespec(std::chrono::nanoseconds duration) {
  duration = std::max(duration, std::chrono::nanoseconds{0});
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
  timespec t{};
  t.tv_sec = static_cast<time_t>(seconds.count());
  t.tv_nsec = static_cast<long>((duration - seconds).count());
  return t;
}

}  // namespace

bool TerminalKeyboard::isTerminal(int fd) {
  return ::isatty(fd) == 1;
}

void TerminalKeyboard::serviceSignals() {
  if (const int signal = session_.serviceSignals(); signal != 0) {
    throw ProgramEnd(EndReason::kSignal, signal);
  }
}

void TerminalKeyboard::advanceDecoderClock() {
  const Clock::time_point now = Clock::now();
  decoder_.wait(now - decoderClock_);
  decoderClock_ = now;
}

TerminalKeyboard::Waited TerminalKeyboard::waitForInput(std::optional<Clock::time_point> deadline) {
  std::optional<std::chrono::nanoseconds> timeout;
  if (deadline) timeout = *deadline - Clock::now();
  if (const auto decide = decoder_.timeUntilDecided()) {
    timeout = timeout ? std::min(*timeout, *decide) : *decide;
  }
  timespec limit{};
  if (timeout) limit = toTimespec(*timeout);

  pollfd input{kInputFd, POLLIN, 0};
  const int ready = ::ppoll(&input, 1, timeout ? &limit : nullptr, SignalWatch::waitMask());
  if (ready < 0) return errno == EINTR ? Waited::kInterrupted : Waited::kEndOfInput;
  if (ready == 0) return Waited::kTimedOut;
  if ((input.revents & (POLLERR | POLLNVAL)) != 0) return Waited::kEndOfInput;
  if (inputIsTerminal_) {
    // A terminal can drop what poll() saw (a signal key flushes a line being typed); reading
    // then would wait with the signals held. Only read what is there.
    int available = 0;
    if (::ioctl(kInputFd, FIONREAD, &available) == 0 && available == 0) {
      return (input.revents & POLLHUP) != 0 ? Waited::kEndOfInput : Waited::kInterrupted;
    }
  }
  if ((input.revents & POLLIN) == 0) return Waited::kEndOfInput;  // hangup, no data left

  char bytes[256];
  const ssize_t count = ::read(kInputFd, bytes, sizeof bytes);
  if (count < 0) {
    if (errno == EINTR || errno == EAGAIN) return Waited::kInterrupted;
    return Waited::kEndOfInput;  // EIO: the terminal is gone
  }
  if (count == 0) return Waited::kEndOfInput;
  decoder_.feed({bytes, static_cast<std::size_t>(count)});
  decoderClock_ = Clock::now();
  return Waited::kInput;
}

PollResult TerminalKeyboard::poll(int maxEmptyPolls) {
  maxEmptyPolls = std::max(maxEmptyPolls, 1);
  const Clock::time_point start = Clock::now();
  const bool sliced = pacing_ == Pacing::kSlices;
  const Clock::time_point deadline = start + maxEmptyPolls * kPollSlice;
  const auto slicesPassed = [&] {
    if (!sliced) return 0;
    const auto passed = (Clock::now() - start) / kPollSlice;
    return static_cast<int>(std::min<decltype(passed)>(passed, maxEmptyPolls));
  };

  for (;;) {
    serviceSignals();
    advanceDecoderClock();
    if (decoder_.hasKey()) {
      const int passed = slicesPassed();
      // A key that came with the last slice waits for the next poll, so the count stays exact.
      if (passed == maxEmptyPolls) return {passed, {}};
      return {passed, decoder_.takeKey()};
    }
    if (inputEnded_) throw ProgramEnd(EndReason::kEndOfInput);
    if (sliced && Clock::now() >= deadline) return {maxEmptyPolls, {}};

    session_.refresh();
    const Waited waited = waitForInput(sliced ? std::optional(deadline) : std::nullopt);
    if (waited == Waited::kEndOfInput) {
      decoder_.endInput();  // a pending Esc is a key of its own now
      inputEnded_ = true;
    }
  }
}

void TerminalKeyboard::awaitKeyBeforeEnd() {
  const Clock::time_point pauseEnd = Clock::now() + kReportPause;
  session_.refresh();
  while (Clock::now() < pauseEnd) {
    serviceSignals();
    session_.refresh();
    const timespec limit = toTimespec(pauseEnd - Clock::now());
    ::ppoll(nullptr, 0, &limit, SignalWatch::waitMask());
  }
  ::tcflush(kInputFd, TCIFLUSH);  // keys typed ahead do not count
  decoder_.discard();
  for (;;) {
    serviceSignals();
    session_.refresh();
    // Any byte is a key here, even one of a sequence that decodes to nothing.
    const Waited waited = waitForInput(std::nullopt);
    if (waited == Waited::kInput || waited == Waited::kEndOfInput) return;
  }
}

}  // namespace skaldor
