#pragma once
// The ten link parameters: each one's row on the screen, its entry, its gain or loss in dB, and the
// system gain that sums them.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/entry_field.h"
#include "console/keyboard.h"
#include "console/text_screen.h"

namespace skaldor {

class ParameterTable {
 public:
  static constexpr int kCount = 10;
  static constexpr int kLabelColumn = 5;
  static constexpr int kSpecColumn = 39;  // where the entry field opens
  static constexpr int kGainColumn = 49;
  static constexpr int kRowWidth = 78;  // what clearRow blanks; columns 79 and 80 are left alone

  ParameterTable(TextScreen& screen, EntryField& field, Keyboard& keyboard);

  static constexpr int rowOf(int i) { return i + 6; }
  static std::string_view promptOf(int i);
  static std::string_view shortLabelOf(int i);  // empty for the numeric parameters 1 to 8
  static std::size_t maxEntryLength(int i);     // what the row holds before the gain column

  // Every number back to 0 and no answer on the screen: the state of a fresh start.
  void reset();

  // Blanks columns 1 to 78 of the row and leaves the position at column 5 after its number.
  void clearRow(int i);
  // The whole entry of parameter i on its row; a numeric error ends the program with its report.
  void enterParameter(int i);
  // Prints gain[i] at column 49 and sums all ten gains into systemGain.
  void showGainAndTotal(int i);

  // Slot 0 is unused, so slot i is parameter i. Slots 9 and 10 of spec are never written.
  std::array<float, kCount + 1> spec{};
  std::array<float, kCount + 1> gain{};
  float systemGain = 0.0f;
  float logTen = 0.0f;
  int currentParameter = 0;

 private:
  void takeNumber(int i, float value);
  void takeLetter(int i, const std::string& answer);
  // Number, short label and answer of a letter parameter, ending at the print zone after the
  // answer (column 43 for a one-letter answer).
  void drawLetterRow(int i);

  TextScreen& screen_;
  EntryField& field_;
  Keyboard& keyboard_;
  // The answers of the letter parameters as their rows show them; empty until answered.
  std::array<std::optional<std::string>, kCount + 1> shownAnswer_;
};

}  // namespace skaldor
