#pragma once
// Mirrors the TextScreen on a VT100-style terminal. It keeps a copy of what the terminal shows and
// turns each change of the screen into the fewest bytes it can: only the changed runs, with the
// cheapest cursor moves. Pure: it returns bytes and writes nothing, so it is testable on its own.

#include <array>
#include <cstdint>
#include <string>

#include "console/text_screen.h"

namespace skaldor {

enum class Charset {
  kUtf8,   // every glyph of code page 437
  kAscii,  // printable ASCII stand-ins, for terminals without UTF-8
};

enum class Palette {
  kLightGreyOnBlack,  // the screen's own colours, as the palette's grey (37) on black (40)
  kTerminalDefault,   // the terminal's own colours, for users who ask for no colour (NO_COLOR)
};

class ScreenRenderer {
 public:
  // Row 25 is only ever cleared, so a window of 24 rows shows everything the program writes.
  static constexpr int kNeededRows = 24;
  static constexpr int kNeededColumns = TextScreen::kColumns;

  explicit ScreenRenderer(Charset charset, Palette palette = Palette::kLightGreyOnBlack)
      : charset_(charset), palette_(palette) {}

  // A new window size redraws everything on the next update.
  void setWindowSize(int rows, int columns);
  // The terminal's contents are unknown (at start, after a resume): the next update sets the
  // modes again, clears and draws the whole screen.
  void invalidate();
  bool windowFits() const { return rows_ >= kNeededRows && columns_ >= kNeededColumns; }

  // Appends the bytes that make the terminal show `screen`, ringing the bell `beeps` times
  // first. Nothing when nothing changed. In a window too small for the screen, a notice of the
  // size needed instead.
  void update(const TextScreen& screen, int beeps, std::string& out);

  // The last update, then the modes and colours back as the shell expects them and the cursor
  // on the line below the screen, so the prompt appears there with the screen left visible.
  void finish(const TextScreen& screen, std::string& out);

  // The colours reset, autowrap and the cursor back on, the cursor at column 1 below the screen:
  // for a suspend or a crash, when no final frame can be drawn. Row 25 is taken to be blank, as
  // it always is.
  static std::string releaseSequence(int windowRows);

 private:
  // The colours reset and the cursor to column 1 of the line below the screen, scrolling only
  // when the window has none; what lies below is erased in the terminal's own colours.
  static std::string placeBelowScreen(int windowRows, bool row25Blank);
  // The modes and colours for drawing, set before anything is erased or drawn.
  void enterModes(std::string& out) const;

  static constexpr int kRows = TextScreen::kRows;
  static constexpr int kColumns = TextScreen::kColumns;

  std::int16_t shownForm(std::uint8_t code) const;  // codes that look the same compare equal
  void appendGlyph(std::uint8_t code, std::string& out) const;
  std::size_t glyphBytes(std::uint8_t code) const;
  // The shortest bytes that move the cursor from (fromRow, fromColumn) to (row, column);
  // fromRow 0 when the position is unknown.
  static std::string cursorMove(int fromRow, int fromColumn, int row, int column);
  void moveTo(int row, int column, std::string& out);
  void drawRow(const TextScreen& screen, int row, std::string& out);
  void drawNotice(std::string& out);
  void appendPlainText(const TextScreen& screen, std::string& out) const;
  int visibleRows() const { return rows_ < kRows ? rows_ : kRows; }

  Charset charset_;
  Palette palette_;
  int rows_ = kRows;
  int columns_ = kColumns;
  bool redrawAll_ = true;
  bool noticeShown_ = false;
  std::uint64_t drawnChanges_ = 0;  // the screen's change count when it was last drawn
  std::array<std::int16_t, static_cast<std::size_t>(kRows) * kColumns> shown_{};
  int cursorRow_ = 0;  // 0: unknown, as after a write to column 80
  int cursorColumn_ = 0;
};

}  // namespace skaldor
