#pragma once
// The calculator: owns all program state for the whole run.

#include "console/entry_field.h"
#include "console/keyboard.h"
#include "console/text_screen.h"

namespace skaldor {

class Calculator {
 public:
  Calculator(TextScreen& screen, Keyboard& keyboard);

  // The program's whole run: start(), then alterLoop(), again from start() on every restart.
  // Returns only by throwing ProgramEnd.
  [[noreturn]] void run();

 private:
  TextScreen& screen_;
  Keyboard& keyboard_;
};

}  // namespace skaldor
