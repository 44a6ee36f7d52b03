#pragma once
// The calculator: owns all program state for the whole run.

#include <string>

#include "console/calculator_layout.h"
#include "console/entry_field.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "flow/parameter_rows.h"
#include "flow/statements.h"
#include "model/parameter_table.h"
#include "model/range_model.h"

namespace skaldor {

class Calculator {
 public:
  Calculator(TextScreen& screen, Keyboard& keyboard);

  // The program's whole run: start(), then alterLoop(), again from start() on every restart.
  // Returns only by throwing ProgramEnd. A numeric error ends the run here, with its report.
  [[noreturn]] void run();

  // Read-only views of the state, for checks from outside.
  const ParameterTable& table() const { return table_; }
  const RangeResult& results() const { return range_; }
  float frequency() const { return frequencyMhz_; }

 private:
  // All state reset, title block, frequency (ends the program when not positive), header and the
  // first pass over the parameters.
  void start();
  // Results, the alter prompt and the re-entry of one parameter, until the answer "F" (returns)
  // or "Q" (ends the program).
  void alterLoop();
  // Clears rows 17 to 20 and draws the range, the system gain and, when needed, the additional
  // gain.
  void showResults();
  // Asks at the alter prompt until the answer is "F", "Q" or a parameter number from 1 to
  // kParameterCount;
  // returns 0 for "F" and the number otherwise.
  int askAlterChoice();
  // Reads an answer through the entry field into entryText_ and entryValue_.
  void readAnswer();

  TextScreen& screen_;
  Keyboard& keyboard_;
  EntryField field_;
  RunningStatement running_;
  ParameterTable table_;
  ParameterRows rows_;
  float frequencyMhz_ = 0.0f;
  std::string entryText_;
  float entryValue_ = 0.0f;
  RangeModel rangeModel_;
  RangeResult range_;
  const layout::ResultLabels resultLabels_;
};

}  // namespace skaldor
