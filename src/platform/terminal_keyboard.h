#pragma once
// The keyboard on standard input: a terminal in raw mode, or a file or a pipe. Before it waits it
// brings the terminal's screen up to date, so what the program printed shows while it waits.

#include <chrono>
#include <optional>

#include "console/keyboard.h"
#include "platform/key_decoder.h"
#include "platform/terminal_session.h"

namespace skaldor {

class TerminalKeyboard : public Keyboard {
 public:
  using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC
  // One empty poll. A blink phase of 101 of them lasts 303 ms.
  static constexpr std::chrono::milliseconds kPollSlice{3};
  // The error report's pause before its key wait, so a key typed a moment too late is not taken.
  static constexpr std::chrono::milliseconds kReportPause{250};

  enum class Pacing {
    kSlices,      // a poll returns after its empty polls have passed: the field blinks
    kWaitForKey,  // a poll waits for input however long it takes: nothing blinks
  };

  TerminalKeyboard(TerminalSession& session, KeyDecoder::Source source, Pacing pacing,
                   bool interactiveConsole)
      : session_(session),
        decoder_(source),
        pacing_(pacing),
        interactive_(interactiveConsole),
        inputIsTerminal_(isTerminal(0)) {}

  // Sleeps in one wait until a key, a signal or the end of the `maxEmptyPolls` slices, and
  // counts the whole slices that passed, never more than `maxEmptyPolls`.
  PollResult poll(int maxEmptyPolls) override;
  bool isInteractiveConsole() const override { return interactive_; }
  void awaitKeyBeforeEnd() override;

 private:
  enum class Waited { kInput, kEndOfInput, kInterrupted, kTimedOut };
  // One ppoll() on the input with the watched signals let through, then one read of what came.
  Waited waitForInput(std::optional<Clock::time_point> deadline);
  // Tells the decoder how long it has been waiting since it last heard of time.
  void advanceDecoderClock();
  void serviceSignals();  // throws ProgramEnd for a signal that ends the program
  static bool isTerminal(int fd);

  TerminalSession& session_;
  KeyDecoder decoder_;
  Pacing pacing_;
  bool interactive_;
  bool inputIsTerminal_;
  bool inputEnded_ = false;
  Clock::time_point decoderClock_ = Clock::now();
};

}  // namespace skaldor
