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

timespec toTimespec(std::chrono::nanoseconds duration) {
  duration = std::max(duration, std::chrono::nanoseconds{0});
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
  timespec t{};
  t.tv_sec = static_cast<time_t>(seconds.count());
  t.tv_nsec = static_cast<long>((duration - seconds).count());
  return t;
}

}  // namespace

void TerminalKeyboard::serviceSignals() {
  if (const int signal = session_.serviceSignals(); signal != 0) {
    throw ProgramEnd(EndReason::kSignal, signal);
  }
}

void TerminalKeyboard::advanceDecoderClock() {
  const TimePoint now = clock_.now();
  decoder_.wait(now - decoderClock_);
  decoderClock_ = now;
}

std::optional<TerminalKeyboard::Waited> TerminalKeyboard::nothingToRead(short revents) {
  if ((revents & POLLHUP) != 0) return Waited::kEndOfInput;
  // A signal key may have emptied the queue after poll() saw it (the signal then waits to be
  // handled, and reading would wait with it held). Otherwise, in line mode, it is Ctrl+D at the
  // start of a line: the end of the input, which only read() tells, and at once.
  if (SignalWatch::anyPending()) return Waited::kInterrupted;
  pollfd again{input_.fd, POLLIN, 0};
  if (::poll(&again, 1, 0) != 1 || (again.revents & POLLIN) == 0) return Waited::kInterrupted;
  return std::nullopt;  // read it
}

TerminalKeyboard::Waited TerminalKeyboard::waitForInput(std::optional<TimePoint> deadline) {
  // The nearer of the caller's deadline and the moment a pending escape sequence is decided.
  std::optional<TimePoint> wake = deadline;
  if (const auto decide = decoder_.timeUntilDecided()) {
    const TimePoint decided = clock_.now() + *decide;
    wake = wake ? std::min(*wake, decided) : decided;
  }
  const std::optional<std::chrono::nanoseconds> sleep = clock_.sleepFor(wake);
  timespec limit{};
  if (sleep) limit = toTimespec(*sleep);

  pollfd input{input_.fd, POLLIN, 0};
  const int ready = ::ppoll(&input, 1, sleep ? &limit : nullptr, SignalWatch::waitMask());
  if (ready < 0) return errno == EINTR ? Waited::kInterrupted : Waited::kEndOfInput;
  if (ready == 0) return Waited::kTimedOut;
  if ((input.revents & (POLLERR | POLLNVAL)) != 0) return Waited::kEndOfInput;
  if (input_.isTerminal) {
    int available = 0;
    if (::ioctl(input_.fd, FIONREAD, &available) == 0 && available == 0) {
      if (const auto waited = nothingToRead(input.revents)) return *waited;
    }
  }
  if ((input.revents & POLLIN) == 0) return Waited::kEndOfInput;  // hangup, no data left

  char bytes[256];
  const ssize_t count = ::read(input_.fd, bytes, sizeof bytes);
  if (count < 0) {
    if (errno == EINTR || errno == EAGAIN) return Waited::kInterrupted;
    if (errno == EIO && input_.isTerminal) return Waited::kEndOfInput;  // the terminal hung up
    throw InputFailure{errno};
  }
  if (count == 0) return Waited::kEndOfInput;
  decoder_.feed({bytes, static_cast<std::size_t>(count)});
  decoderClock_ = clock_.now();
  return Waited::kInput;
}

PollResult TerminalKeyboard::poll(int maxEmptyPolls) {
  maxEmptyPolls = std::max(maxEmptyPolls, 1);
  // The keys of bytes already read came with them, when the read was made: taking them takes no
  // time, and no look at the clock. A paste or a pipe's bufferful costs a reading of the clock,
  // not one per key.
  if (decoder_.hasKey()) {
    serviceSignals();
    return {0, decoder_.takeKey()};
  }
  const TimePoint start = clock_.now();
  const bool sliced = pacing_ == Pacing::kSlices;
  const TimePoint deadline = start + maxEmptyPolls * kPollSlice;
  const auto slicesPassed = [&] {
    if (!sliced) return 0;
    const auto passed = (clock_.now() - start) / kPollSlice;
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
    if (sliced && clock_.now() >= deadline) return {maxEmptyPolls, {}};

    session_.refresh();
    if (SignalWatch::anyRecorded()) continue;  // heard while the screen waited for room
    const Waited waited = waitForInput(sliced ? std::optional(deadline) : std::nullopt);
    if (waited == Waited::kEndOfInput) {
      decoder_.endInput();  // a pending Esc is a key of its own now
      inputEnded_ = true;
    }
  }
}

void TerminalKeyboard::awaitKeyBeforeEnd() {
  const TimePoint pauseEnd = clock_.now() + kReportPause;
  session_.refresh();
  while (clock_.now() < pauseEnd) {
    serviceSignals();
    session_.refresh();
    const timespec limit = toTimespec(clock_.sleepFor(pauseEnd).value_or(kReportPause));
    ::ppoll(nullptr, 0, &limit, SignalWatch::waitMask());
  }
  ::tcflush(input_.fd, TCIFLUSH);  // keys typed ahead do not count
  decoder_.discard();
  for (;;) {
    serviceSignals();
    session_.refresh();
    if (SignalWatch::anyRecorded()) continue;
    // Any byte is a key here, even one of a sequence that decodes to nothing.
    const Waited waited = waitForInput(std::nullopt);
    if (waited == Waited::kInput || waited == Waited::kEndOfInput) return;
  }
}

}  // namespace skaldor
