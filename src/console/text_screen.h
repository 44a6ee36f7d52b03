#pragma once
// The 25x80 character screen in memory, with its print position and print rules. This is the truth
// of what the user sees; a terminal back end only mirrors it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skaldor {

// What follows an item printed by printText, printNumber or printPicture.
enum class After { kNothing, kZoneAdvance, kLineEnd };

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kPendingWrapColumn = 81;

  TextScreen();

  void clearScreen();
  void locate(int row, int column);  // rows 1-25, columns 1-80; other values are clamped
  // The print position, column 81 being the pending-wrap state.
  int row() const { return row_; }
  int column() const { return column_; }

  // One character through the character rules: 7, 9-13 and 28-31 act, every other code is drawn.
  void writeChar(std::uint8_t code);
  void printText(std::string_view text, After after = After::kNothing);
  // Prints `count` blanks as printText prints a text of them, without building the text: how rows
  // are cleared.
  void printBlanks(int count, After after = After::kNothing);
  void printNumber(float value, After after = After::kNothing);
  void printPicture(float value, After after = After::kNothing);
  void tab(int n);
  void lineEnd();

  std::uint8_t cell(int row, int column) const { return cells_[index(row, column)]; }

  // A row's 80 cells as UTF-8 through code page 437, blanks kept.
  std::string rowText(int row) const;
  // All 25 rows, each ended by LF, blanks kept: for whole-screen comparisons in tests.
  std::string screenText() const;
  // The screen as lines of text: each row's cells through `glyph`, the cells that end a row and
  // show as a blank left out, each row ended by `lineEnd`, the empty rows that end the screen
  // left out. The one plain form of the screen, for piped output and for a window too small to
  // show it as a screen.
  using GlyphText = std::string_view (*)(std::uint8_t code);
  std::string plainText(GlyphText glyph, std::string_view lineEnd) const;
  // The plain form as piped output prints it: UTF-8, rows ended by LF.
  std::string pipedText() const;

  // Beeps (code 7) sounded since the last call.
  int takeBeeps();
  // Counts every change to a cell, so a view can tell cheaply whether anything changed.
  std::uint64_t changeCount() const { return changes_; }

 private:
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
  }
  // Draws a glyph at the position, wrapping first when pending; true when the cell changed.
  bool drawGlyph(std::uint8_t code);
  void putGlyph(std::uint8_t code);       // draws and counts the change
  void putBlanks(int count);              // as many blank glyphs
  void act(std::uint8_t code);            // one of the codes that act instead of being drawn
  void writeText(std::string_view text);  // every character through the character rules
  void scrollUp();
  void zoneAdvance();
  void apply(After after);
  // Line end first when a non-empty item of `length` cells does not fit on the row.
  void roomCheck(std::size_t length);

  std::array<std::uint8_t, static_cast<std::size_t>(kRows) * kColumns> cells_{};
  int row_ = 1;
  int column_ = 1;
  int beeps_ = 0;
  std::uint64_t changes_ = 0;
};

}  // namespace skaldor
