#pragma once
// The page the screen program runs in: its screen element, its clock and its timers, reached
// through the page's script (web/screen.js). What changed is also told to screen readers. A wait
// suspends the program (Asyncify) and hands control back to the browser until a key or the
// deadline.

#include <string>
#include <string_view>

#include "web/page.h"
#include "web/screen_announcer.h"
#include "web/screen_view.h"

namespace skaldor::web {

class BrowserPage : public Page {
 public:
  double now() override;
  void show(TextScreen& screen) override;
  void sleepUntil(std::optional<double> deadline) override;

  // The run is over: the page says so under the last screen, and that a key starts a new one.
  void runEnded();
  // A new run has begun, on a new screen.
  void runStarted();
  // Something went wrong that is no part of the program's own ends: the page says what, and
  // nothing more runs.
  void failed(std::string_view what);

 private:
  ScreenView view_;
  ScreenAnnouncer announcer_;
  std::string message_;  // reused between updates
};

}  // namespace skaldor::web
