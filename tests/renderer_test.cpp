#include "platform/screen_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/cp437.h"
#include "console/text_screen.h"
#include "terminal_emulator.h"

namespace skaldor {
namespace {

using testing::TerminalEmulator;

// Codes that writeChar draws rather than acts on.
bool isDrawn(int code) {
  return code != 7 && !(code >= 9 && code <= 13) && !(code >= 28 && code <= 31);
}

void put(TextScreen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  for (char c : text) screen.writeChar(static_cast<std::uint8_t>(c));
}

std::string asciiRow(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    text += cp437ToAscii(screen.cell(row, column));
  }
  return text;
}

struct Terminal {
  Terminal(int rows, int columns, Charset charset = Charset::kUtf8)
      : emulator(rows, columns), renderer(charset), rows(rows) {
    renderer.setWindowSize(rows, columns);
  }
  // The bytes of one update, replayed on the emulator.
  std::string update(const TextScreen& screen, int beeps = 0) {
    std::string out;
    renderer.update(screen, beeps, out);
    emulator.feed(out);
    return out;
  }
  ::testing::AssertionResult shows(const TextScreen& screen, Charset charset = Charset::kUtf8) {
    for (int row = 1; row <= std::min(rows, TextScreen::kRows); ++row) {
      const std::string expected =
          charset == Charset::kUtf8 ? screen.rowText(row) : asciiRow(screen, row);
      if (emulator.rowText(row) != expected) {
        return ::testing::AssertionFailure()
               << "row " << row << "\n  shows: " << emulator.rowText(row)
               << "\n   want: " << expected;
      }
    }
    if (!emulator.faults.empty()) {
      return ::testing::AssertionFailure() << "bad output: " << emulator.faults.front();
    }
    if (emulator.scrolls != 0) return ::testing::AssertionFailure() << "the terminal scrolled";
    return ::testing::AssertionSuccess();
  }
  TerminalEmulator emulator;
  ScreenRenderer renderer;
  int rows;
};

TEST(ScreenRenderer, RandomChangesAlwaysLeaveTheTerminalShowingTheScreen) {
  struct Window {
    int rows, columns;
    Charset charset;
  };
  for (const Window window : {Window{25, 80, Charset::kUtf8}, Window{24, 80, Charset::kUtf8},
                              Window{30, 100, Charset::kUtf8}, Window{25, 80, Charset::kAscii}}) {
    std::mt19937 random(7);
    TextScreen screen;
    Terminal terminal(window.rows, window.columns, window.charset);
    terminal.update(screen);
    for (int step = 0; step < 400; ++step) {
      const int changes = 1 + static_cast<int>(random() % 12);
      for (int i = 0; i < changes; ++i) {
        int code = static_cast<int>(random() % 256);
        if (!isDrawn(code)) code = 32;
        // Rows 1 to 24 only on a 24-row window, as the program never writes row 25.
        const int lastRow = window.rows < 25 ? 24 : 25;
        screen.locate(1 + static_cast<int>(random() % lastRow),
                      1 + static_cast<int>(random() % 80));
        screen.writeChar(static_cast<std::uint8_t>(code));
      }
      terminal.update(screen);
      ASSERT_TRUE(terminal.shows(screen, window.charset))
          << window.rows << "x" << window.columns << " step " << step;
    }
  }
}

TEST(ScreenRenderer, CellsNeverReachTheTerminalAsControlBytes) {
  TextScreen screen;
  for (int code = 0; code < 256; ++code) {
    if (!isDrawn(code)) continue;
    screen.locate(1 + code / 80, 1 + code % 80);
    screen.writeChar(static_cast<std::uint8_t>(code));  // Esc (27) and DEL (127) among them
  }
  for (Charset charset : {Charset::kUtf8, Charset::kAscii}) {
    Terminal terminal(25, 80, charset);
    terminal.update(screen);
    EXPECT_TRUE(terminal.shows(screen, charset));
    if (charset == Charset::kUtf8) {
      EXPECT_NE(terminal.emulator.rowText(1).find("←"), std::string::npos) << "Esc (27)";
      EXPECT_NE(terminal.emulator.rowText(2).find("⌂"), std::string::npos) << "DEL (127)";
    }
  }
  // The ASCII form of every cell is printable.
  for (int code = 0; code < 256; ++code) {
    const char c = cp437ToAscii(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(c >= 32 && c < 127) << code;
  }
}

TEST(ScreenRenderer, FirstFrameSetsTheModesAndLaterUpdatesSendOnlyChanges) {
  TextScreen screen;
  put(screen, 1, 1, "SKALDOR - v. 3.041");
  put(screen, 3, 1, "Frequency (MHz., else Quit) = ");
  screen.locate(3, 39);
  screen.writeChar(176);
  Terminal terminal(25, 80);
  const std::string first = terminal.update(screen);
  EXPECT_TRUE(terminal.shows(screen));
  EXPECT_FALSE(terminal.emulator.cursorVisible);
  EXPECT_FALSE(terminal.emulator.autowrap);
  EXPECT_LT(first.size(), 200u);

  EXPECT_EQ(terminal.update(screen), "") << "nothing changed, nothing sent";

  // An echoed key: the glyph cell takes the character and the glyph moves one right.
  screen.locate(3, 39);
  screen.writeChar('1');
  screen.writeChar(176);
  const std::string echo = terminal.update(screen);
  EXPECT_TRUE(terminal.shows(screen));
  EXPECT_LE(echo.size(), 16u) << echo;

  // A blink phase: the glyph cell only.
  screen.locate(3, 40);
  screen.writeChar(' ');
  const std::string blink = terminal.update(screen);
  EXPECT_TRUE(terminal.shows(screen));
  EXPECT_LE(blink.size(), 8u) << blink;
}

TEST(ScreenRenderer, WritingColumn80IsFollowedByAnAbsoluteMove) {
  TextScreen screen;
  Terminal terminal(25, 80);
  terminal.update(screen);
  put(screen, 5, 80, "X");
  put(screen, 6, 1, "Y");
  const std::string out = terminal.update(screen);
  const std::size_t x = out.find('X');
  ASSERT_NE(x, std::string::npos);
  EXPECT_EQ(out.substr(x + 1), "\x1b[6HY");
  EXPECT_TRUE(terminal.shows(screen));
}

TEST(ScreenRenderer, BeepsRingTheBell) {
  TextScreen screen;
  Terminal terminal(25, 80);
  terminal.update(screen);
  EXPECT_EQ(terminal.update(screen, 2), "\a\a");
  terminal.update(screen, 50);
  EXPECT_LE(terminal.emulator.bells, 2 + 4);
}

TEST(ScreenRenderer, SmallWindowShowsANoticeUntilItIsLargeEnough) {
  TextScreen screen;
  put(screen, 2, 1, "kept while the window is small");
  Terminal terminal(20, 60);
  terminal.update(screen);
  EXPECT_EQ(terminal.emulator.rowText(1, 17), "Window too small.");
  EXPECT_EQ(terminal.emulator.rowText(2, 22), "Needs 80x24, is 60x20.");
  put(screen, 4, 1, "typed meanwhile");
  EXPECT_EQ(terminal.update(screen), "") << "nothing drawn while too small";
  EXPECT_EQ(terminal.update(screen, 1), "\a");

  TerminalEmulator large(24, 80);
  terminal.renderer.setWindowSize(24, 80);
  std::string out;
  terminal.renderer.update(screen, 0, out);
  large.feed(out);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(large.rowText(row), screen.rowText(row)) << row;
}

TEST(ScreenRenderer, InvalidateRedrawsEverythingOverWhateverTheTerminalShowed) {
  TextScreen screen;
  put(screen, 10, 20, "0123456789");
  Terminal terminal(25, 80);
  terminal.update(screen);
  terminal.emulator.feed("\x1b[10;22Hgarbage\x1b[1;1Hmore");  // a shell wrote meanwhile
  terminal.renderer.invalidate();
  terminal.update(screen);
  EXPECT_TRUE(terminal.shows(screen));
  EXPECT_FALSE(terminal.emulator.cursorVisible);
}

TEST(ScreenRenderer, FinishLeavesTheScreenAndPutsTheCursorOnTheLineBelow) {
  struct Case {
    int windowRows;
    int cursorRow;
    int scrolls;
  };
  for (const Case c : {Case{30, 26, 0}, Case{26, 26, 0}, Case{25, 25, 0}, Case{24, 24, 1}}) {
    TextScreen screen;
    put(screen, 24, 1, "last row");
    Terminal terminal(c.windowRows, 80);
    terminal.update(screen);
    put(screen, 1, 1, "final frame");
    std::string out;
    terminal.renderer.finish(screen, out);
    terminal.emulator.feed(out);
    EXPECT_EQ(terminal.emulator.row, c.cursorRow) << c.windowRows;
    EXPECT_EQ(terminal.emulator.column, 1);
    EXPECT_EQ(terminal.emulator.scrolls, c.scrolls) << c.windowRows;
    EXPECT_TRUE(terminal.emulator.cursorVisible);
    EXPECT_TRUE(terminal.emulator.autowrap);
    EXPECT_TRUE(terminal.emulator.faults.empty());
    const int shift = c.scrolls;
    EXPECT_EQ(terminal.emulator.rowText(24 - shift).substr(0, 8), "last row");
    if (shift == 0) {
      EXPECT_EQ(terminal.emulator.rowText(1).substr(0, 11), "final frame");
    }
  }
}

TEST(ScreenRenderer, FinishInASmallWindowLeavesTheScreenAsText) {
  TextScreen screen;
  put(screen, 1, 1, "SKALDOR");
  put(screen, 3, 1, "Frequency");
  Terminal terminal(20, 60);
  terminal.update(screen);
  std::string out;
  terminal.renderer.finish(screen, out);
  terminal.emulator.feed(out);
  EXPECT_EQ(terminal.emulator.rowText(1, 7), "SKALDOR");
  EXPECT_EQ(terminal.emulator.rowText(3, 9), "Frequency");
  EXPECT_EQ(terminal.emulator.row, 4);
  EXPECT_TRUE(terminal.emulator.cursorVisible);
  EXPECT_TRUE(terminal.emulator.autowrap);
}

TEST(ScreenRenderer, ReleaseSequenceRestoresTheModes) {
  TerminalEmulator emulator(25, 80);
  emulator.feed("\x1b[?25l\x1b[?7l");
  emulator.feed(ScreenRenderer::releaseSequence(25));
  EXPECT_TRUE(emulator.cursorVisible);
  EXPECT_TRUE(emulator.autowrap);
  EXPECT_EQ(emulator.row, 25);
  EXPECT_TRUE(emulator.faults.empty());
}

}  // namespace
}  // namespace skaldor
