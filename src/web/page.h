#pragma once
// What the browser front end asks of the page it runs in. The page's own implementation
// (web/browser/) suspends the program while it waits; tests give a scripted one.

#include <optional>

#include "console/text_screen.h"

namespace skaldor::web {

class Page {
 public:
  virtual ~Page() = default;

  // Milliseconds on a steady clock.
  virtual double now() = 0;
  // Brings the page's view of the screen up to date, sounding its beeps.
  virtual void show(TextScreen& screen) = 0;
  // Returns when a key has come (the page hands it to the keyboard first) or at `deadline` on
  // now()'s clock; without a deadline, only when a key has come.
  virtual void sleepUntil(std::optional<double> deadline) = 0;
};

}  // namespace skaldor::web
