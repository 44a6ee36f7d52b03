#pragma once
// The parameter rows on the screen: each row's number, prompt and entry, the gain beside it, and
// the short label and answer of the letter parameters.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "console/entry_field.h"
#include "console/text_screen.h"
#include "flow/statements.h"
#include "model/link_parameters.h"
#include "model/parameter_table.h"

namespace skaldor {

class ParameterRows {
 public:
  ParameterRows(TextScreen& screen, EntryField& field, ParameterTable& table,
                RunningStatement& running);

  static std::size_t maxEntryLength(int i);  // what the row holds before the gain column

  // No answer on the screen: the state of a fresh start.
  void reset();

  // Blanks columns 1 to 78 of the row and leaves the position at column 5 after its number.
  void clearRow(int i);
  // The whole entry of parameter i on its row, into the table. A numeric error propagates with
  // the statement that raised it recorded.
  void enterParameter(int i);
  // Prints gain[i] at column 49 and sums all the gains into the system gain.
  void showGainAndTotal(int i);

 private:
  // Number, short label and answer of a letter parameter, ending at the print zone after the
  // answer (column 43 for a one-letter answer).
  void drawLetterRow(int i);

  TextScreen& screen_;
  EntryField& field_;
  ParameterTable& table_;
  RunningStatement& running_;
  // Slot i is parameter i; slot 0 is unused. Each prompt and row label is made once, not on
  // every entry.
  std::array<std::string, kParameterCount + 1> prompt_;
  std::array<std::string, kParameterCount + 1> rowLabel_;
  // The answers of the letter parameters as their rows show them; empty until answered.
  std::array<std::optional<std::string>, kParameterCount + 1> shownAnswer_;
};

}  // namespace skaldor
