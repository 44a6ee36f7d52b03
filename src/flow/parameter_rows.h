#pragma once
// The ten parameter rows on the screen: each row's number, prompt and entry, the gain beside it,
// and the short label and answer of the letter parameters.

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
  static constexpr int kLabelColumn = 5;
  static constexpr int kSpecColumn = 39;  // where the entry field opens
  static constexpr int kGainColumn = 49;
  static constexpr int kRowWidth = 78;  // what clearRow blanks; columns 79 and 80 are left alone

  ParameterRows(TextScreen& screen, EntryField& field, ParameterTable& table,
                RunningStatement& running)
      : screen_(screen), field_(field), table_(table), running_(running) {}

  static constexpr int rowOf(int i) { return i + 6; }
  static std::size_t maxEntryLength(int i);  // what the row holds before the gain column

  // No answer on the screen: the state of a fresh start.
  void reset();

  // Blanks columns 1 to 78 of the row and leaves the position at column 5 after its number.
  void clearRow(int i);
  // The whole entry of parameter i on its row, into the table. A numeric error propagates with
  // the statement that raised it recorded.
  void enterParameter(int i);
  // Prints gain[i] at column 49 and sums all ten gains into the system gain.
  void showGainAndTotal(int i);

 private:
  // Number, short label and answer of a letter parameter, ending at the print zone after the
  // answer (column 43 for a one-letter answer).
  void drawLetterRow(int i);

  TextScreen& screen_;
  EntryField& field_;
  ParameterTable& table_;
  RunningStatement& running_;
  // The answers of the letter parameters as their rows show them; empty until answered.
  std::array<std::optional<std::string>, kParameterCount + 1> shownAnswer_;
};

}  // namespace skaldor
