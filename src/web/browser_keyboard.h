#pragma once
// The keyboard of the browser front end. The page hands it keys as they are typed; a poll waits
// for one in a single sleep until the end of its empty polls, counting the 3 ms slices that passed,
// as the terminal does, so the field blinks at the terminal's pace.

#include <cstddef>
#include <deque>
#include <string>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "web/page.h"

namespace skaldor::web {

class BrowserKeyboard : public Keyboard {
 public:
  // One empty poll. A blink phase of 101 of them lasts 303 ms.
  static constexpr double kPollSliceMs = 3;
  // The error report's pause before its key wait, so a key typed a moment too late is not taken.
  static constexpr double kReportPauseMs = 250;

  BrowserKeyboard(Page& page, TextScreen& screen) : page_(page), screen_(screen) {}

  // Keys typed ahead and not yet read, at most: beyond them a key is lost, as on a terminal whose
  // input is full, so that no stream of keys takes more memory than this.
  static constexpr std::size_t kMaxWaitingKeys = 4096;

  // A key the page took (a PC key: one character, or character 0 and a scan code).
  void typed(std::string key);

  PollResult poll(int maxEmptyPolls) override;
  bool isInteractiveConsole() const override { return true; }
  void awaitKeyBeforeEnd() override;

  // After a run has ended: keys typed before now do not count; returns at the next key, which
  // starts the next run and is not typed into it.
  void awaitRestartKey();

 private:
  // Shows the screen and sleeps until the next key, however long it takes; takes that key.
  void awaitAnyKey();

  Page& page_;
  TextScreen& screen_;
  std::deque<std::string> keys_;
};

}  // namespace skaldor::web
