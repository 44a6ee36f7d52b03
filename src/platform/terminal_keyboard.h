#pragma once
// The keyboard on an input descriptor: a terminal in raw mode, or a file or a pipe. Before it
// waits it brings the terminal's screen up to date, so what the program printed shows while it
// waits.

#include <chrono>
#include <optional>

#include "console/keyboard.h"
#include "platform/key_decoder.h"
#include "platform/keyboard_clock.h"
#include "platform/terminal_session.h"

namespace skaldor {

// The keys could not be read: the input failed (a directory, a descriptor not open for reading,
// a device's read error). Not the end of the input, which is a normal end: thrown to main, which
// reports it.
struct InputFailure {
  int error;  // the errno of the failed read
};

class TerminalKeyboard : public Keyboard {
 public:
  using TimePoint = KeyboardClock::TimePoint;
  // One empty poll. A blink phase of 101 of them lasts 303 ms.
  static constexpr std::chrono::milliseconds kPollSlice{3};
  // The error report's pause before its key wait, so a key typed a moment too late is not taken.
  static constexpr std::chrono::milliseconds kReportPause{250};

  enum class Pacing {
    kSlices,      // a poll returns after its empty polls have passed: the field blinks
    kWaitForKey,  // a poll waits for input however long it takes: nothing blinks
  };

  struct Input {
    int fd;
    bool isTerminal;  // a terminal, in raw mode or in line mode
  };

  TerminalKeyboard(TerminalSession& session, Input input, KeyboardClock& clock,
                   KeyDecoder::Source source, Pacing pacing, bool interactiveConsole)
      : session_(session),
        input_(input),
        clock_(clock),
        decoder_(source),
        pacing_(pacing),
        interactive_(interactiveConsole),
        decoderClock_(clock.now()) {}

  // Sleeps in one wait until a key, a signal or the end of the `maxEmptyPolls` slices, and
  // counts the whole slices that passed, never more than `maxEmptyPolls`.
  PollResult poll(int maxEmptyPolls) override;
  bool isInteractiveConsole() const override { return interactive_; }
  void awaitKeyBeforeEnd() override;

 private:
  enum class Waited { kInput, kEndOfInput, kInterrupted, kTimedOut };
  // One ppoll() on the input with the watched signals let through, until input, a signal,
  // `deadline` or the time a pending escape sequence is decided; then one read of what came.
  // A read that fails throws InputFailure.
  Waited waitForInput(std::optional<TimePoint> deadline);
  // A terminal said it has input, but nothing is there to read: decides what that means
  // without a read that could wait; empty when a read is safe and tells.
  std::optional<Waited> nothingToRead(short revents);
  // Tells the decoder how long it has been waiting since it last heard of time.
  void advanceDecoderClock();
  void serviceSignals();  // throws ProgramEnd for a signal that ends the program

  TerminalSession& session_;
  Input input_;
  KeyboardClock& clock_;
  KeyDecoder decoder_;
  Pacing pacing_;
  bool interactive_;
  bool inputEnded_ = false;
  TimePoint decoderClock_;
};

}  // namespace skaldor
