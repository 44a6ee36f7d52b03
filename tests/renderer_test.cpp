/*
 * Drives the renderer with changing screens, replays the bytes it returns on a libvterm terminal
 * and compares the resulting window with one computed straight from the screen's cells. A Terminal
 * holds the renderer, the emulator and the list of disallowed bytes together, so a fault stays on
 * record until a window check reports it. Because the renderer sends differences, its output has
 * to reach the emulator once and in order, which update and finish take care of. Tests that need a
 * state the renderer did not produce feed the view directly.
 */
#include "platform/screen_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/cp437.h"
#include "console/screen_codes.h"
#include "console/text_screen.h"
#include "libvterm_terminal.h"
#include "renderer_bytes.h"

namespace skaldor {
namespace {

using testing::LibvtermTerminal;

// Takes an int so that loops can count to 256 without a byte wrapping round; the cast keeps only
// the low eight bits, so codes must be 0 to 255.
bool isDrawn(int code) {
  return !actsInsteadOfDrawing(static_cast<std::uint8_t>(code));
}

// Each byte is written as one CP437 code, so the text should be ASCII: a UTF-8 character would be
// written as several codes.
void put(TextScreen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  for (char c : text) screen.writeChar(static_cast<std::uint8_t>(c));
}

// The renderer's bytes replayed on libvterm, each update also checked against the bytes a
// renderer may send.
struct Terminal {
  // The emulator and the renderer are told the size separately and have to agree, or the renderer
  // would draw for a different window than the one compared.
  Terminal(int rows, int columns, Charset charset = Charset::kUtf8)
      : view(rows, columns), renderer(charset), charset(charset) {
    renderer.setWindowSize(rows, columns);
  }

  // The bytes are returned after they were replayed, so a test can check their size or content as
  // well as the window.
  std::string update(const TextScreen& screen, int beeps = 0) {
    std::string out;
    renderer.update(screen, beeps, out);
    send(out);
    return out;
  }
  std::string finish(const TextScreen& screen) {
    std::string out;
    renderer.finish(screen, out);
    send(out);
    return out;
  }
  void send(const std::string& out) {
    for (std::string& fault : testing::bytesNoRendererSends(out, charset == Charset::kAscii)) {
      badBytes.push_back(std::move(fault));
    }
    view.feed(out);
  }
  // Sends nothing by itself: what the renderer draws for the new size comes with the next update.
  void resize(int rows, int columns) {
    view.resize(rows, columns);
    renderer.setWindowSize(rows, columns);
  }

  // What the window should show: the screen's rows in this terminal's character set from its
  // top left corner, moved up by the rows `scrolled` off the top, blank elsewhere. A window of
  // 24 rows shows no row 25.
  std::string expectedWindow(const TextScreen& screen, int scrolled = 0) const {
    std::string text;
    for (int row = 1; row <= view.rows(); ++row) {
      std::string line;
      // With one row scrolled off a 24-row window, window row 1 holds screen row 2 and window row
      // 24 holds screen row 25.
      const int screenRow = row + scrolled;
      for (int column = 1; column <= view.columns(); ++column) {
        // Tested first so that cell is asked only for positions on the screen. In a 30x100 window,
        // rows 26 to 30 and columns 81 to 100 become blanks here.
        if (screenRow > TextScreen::kRows || column > TextScreen::kColumns) {
          line += ' ';
        } else if (charset == Charset::kAscii) {
          line += cp437ToAscii(screen.cell(screenRow, column));
        } else {
          line += cp437ToUtf8(screen.cell(screenRow, column));
        }
      }
      text += line + "\n";
    }
    return text;
  }

  // The whole window as `expected`, from bytes a renderer may send, that libvterm understood,
  // with `scrolled` rows gone off the top (none, unless the program is leaving).
  ::testing::AssertionResult showsWindow(const std::string& expected, int scrolled = 0) const {
    // Differing text is reported ahead of the other faults; bad bytes, sequences libvterm ignored
    // and a wrong scroll count show up only once the text matches.
    const std::string shown = view.windowText();
    if (shown != expected) {
      auto failure = ::testing::AssertionFailure() << "the window differs";
      std::size_t shownStart = 0;
      std::size_t wantStart = 0;
      for (int row = 1; row <= view.rows(); ++row) {
        // Each row ends in a newline, so the next row starts one past it. This needs `expected` to
        // have one line for each row of the window.
        const std::size_t shownEnd = shown.find('\n', shownStart);
        const std::size_t wantEnd = expected.find('\n', wantStart);
        const std::string shownRow = shown.substr(shownStart, shownEnd - shownStart);
        const std::string wantRow = expected.substr(wantStart, wantEnd - wantStart);
        if (shownRow != wantRow) {
          failure << "\nrow " << row << "\n  shows: " << shownRow << "\n   want: " << wantRow;
        }
        shownStart = shownEnd + 1;
        wantStart = wantEnd + 1;
      }
      return failure;
    }
    if (!badBytes.empty()) return ::testing::AssertionFailure() << "sent " << badBytes.front();
    if (!view.faults().empty()) {
      return ::testing::AssertionFailure() << "libvterm did not act on " << view.faults().front();
    }
    // With the default of 0 this also catches an update that scrolls the window by accident.
    if (view.scrolledOff().size() != static_cast<std::size_t>(scrolled)) {
      return ::testing::AssertionFailure()
             << view.scrolledOff().size() << " rows scrolled off, want " << scrolled;
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult shows(const TextScreen& screen, int scrolled = 0) const {
    // The count serves twice: it shifts the expected rows up and is the number of rows that must
    // have scrolled off.
    return showsWindow(expectedWindow(screen, scrolled), scrolled);
  }

  LibvtermTerminal view;
  ScreenRenderer renderer;
  // Selects both the byte rules in send and the conversion in expectedWindow, so it has to be the
  // set the renderer was built with.
  Charset charset;
  // Never cleared: one bad update makes every later showsWindow on this Terminal fail.
  std::vector<std::string> badBytes;
};

// Rows of text, the rest of a window of `rows` x `columns` blank.
std::string windowOf(int rows, int columns, std::initializer_list<std::string> lines) {
  std::string text;
  int row = 0;
  for (const std::string& line : lines) {
    // Pads by bytes, so a line must be ASCII and no longer than the window is wide, or the
    // unsigned subtraction wraps. "Window too small." has 17 characters and gets 43 blanks at 60
    // columns.
    text += line + std::string(static_cast<std::size_t>(columns) - line.size(), ' ') + "\n";
    ++row;
  }
  for (; row < rows; ++row) text += std::string(static_cast<std::size_t>(columns), ' ') + "\n";
  return text;
}

TEST(ScreenRenderer, RandomChangesAlwaysLeaveTheTerminalShowingTheScreen) {
  struct Window {
    int rows, columns;
    Charset charset;
  };
  for (const Window window : {Window{25, 80, Charset::kUtf8}, Window{24, 80, Charset::kUtf8},
                              Window{30, 100, Charset::kUtf8}, Window{25, 80, Charset::kAscii}}) {
    // Each window starts from the same fixed seed, so a failure at some step comes back on the
    // next run.
    std::mt19937 random(7);
    TextScreen screen;
    Terminal terminal(window.rows, window.columns, window.charset);
    terminal.update(screen);
    for (int step = 0; step < 400; ++step) {
      // One to 12 writes a step give both lone and scattered changes; a write may also hit the
      // same cell again or repeat what it holds.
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
      // Stops at the first wrong step, since later updates build on the same terminal state.
      ASSERT_TRUE(terminal.shows(screen))
          << window.rows << "x" << window.columns << " step " << step;
    }
  }
}

TEST(ScreenRenderer, CellsNeverReachTheTerminalAsControlBytes) {
  TextScreen screen;
  for (int code = 0; code < 256; ++code) {
    if (!isDrawn(code)) continue;
    // Code 27 lands in row 1, column 28 and code 127 in row 2, column 48, hence the rows searched
    // below. A skipped code leaves its cell blank.
    screen.locate(1 + code / 80, 1 + code % 80);
    screen.writeChar(static_cast<std::uint8_t>(code));  // Esc (27) and DEL (127) among them
  }
  for (Charset charset : {Charset::kUtf8, Charset::kAscii}) {
    Terminal terminal(25, 80, charset);
    terminal.update(screen);
    EXPECT_TRUE(terminal.shows(screen));
    if (charset == Charset::kUtf8) {
      EXPECT_NE(terminal.view.rowText(1).find("←"), std::string::npos) << "Esc (27)";
      EXPECT_NE(terminal.view.rowText(2).find("⌂"), std::string::npos) << "DEL (127)";
    }
  }
  // The ASCII form of every cell is printable.
  for (int code = 0; code < 256; ++code) {
    // Covers the codes skipped above too. A byte of 128 or more fails either way: it is negative
    // where char is signed and above 126 where it is not.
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
  EXPECT_FALSE(terminal.view.cursorVisible());
  EXPECT_FALSE(terminal.view.autowrap());
  // The window has 2000 cells, so this bound rules out sending the blank ones one by one.
  EXPECT_LT(first.size(), 200u);

  EXPECT_EQ(terminal.update(screen), "") << "nothing changed, nothing sent";

  // An echoed key: the glyph cell takes the character and the glyph moves one right.
  screen.locate(3, 39);
  // The digit takes one byte and the glyph three in UTF-8; with a seven-byte move such as
  // ESC[3;39H that makes 11, within the 16 allowed below.
  screen.writeChar('1');
  screen.writeChar(176);
  const std::string echo = terminal.update(screen);
  EXPECT_TRUE(terminal.shows(screen));
  EXPECT_LE(echo.size(), 16u) << echo;

  // A blink phase: the glyph cell only.
  screen.locate(3, 40);
  // A move such as ESC[3;40H takes seven bytes and the blank one, which is exactly the limit of
  // eight.
  screen.writeChar(' ');
  const std::string blink = terminal.update(screen);
  EXPECT_TRUE(terminal.shows(screen));
  EXPECT_LE(blink.size(), 8u) << blink;
}

TEST(ScreenRenderer, WritingColumn80IsFollowedByAnAbsoluteMove) {
  TextScreen screen;
  Terminal terminal(25, 80);
  terminal.update(screen);
  // After a character in the last column, terminals differ on where the cursor stands, so Y must
  // not depend on a wrap or a relative move.
  put(screen, 5, 80, "X");
  put(screen, 6, 1, "Y");
  const std::string out = terminal.update(screen);
  const std::size_t x = out.find('X');
  ASSERT_NE(x, std::string::npos);
  // The move leaves out the column, which then counts as 1. Comparing to the end of the string
  // also shows that nothing follows the Y.
  EXPECT_EQ(out.substr(x + 1), "\x1b[6HY");
  EXPECT_TRUE(terminal.shows(screen));
}

TEST(ScreenRenderer, BeepsRingTheBell) {
  TextScreen screen;
  Terminal terminal(25, 80);
  terminal.update(screen);
  EXPECT_EQ(terminal.update(screen, 2), "\a\a");
  terminal.update(screen, 50);
  // The view's count is a running total that includes the first 2, so the request for 50 must have
  // rung between 1 and 4 times.
  EXPECT_GE(terminal.view.bells(), 2 + 1);
  EXPECT_LE(terminal.view.bells(), 2 + 4);
  EXPECT_TRUE(terminal.shows(screen));
}

TEST(ScreenRenderer, SmallWindowShowsANoticeUntilItIsLargeEnough) {
  TextScreen screen;
  put(screen, 2, 1, "kept while the window is small");
  Terminal terminal(20, 60);
  terminal.update(screen);
  EXPECT_TRUE(
      terminal.showsWindow(windowOf(20, 60, {"Window too small.", "Needs 80x24, is 60x20."})));
  put(screen, 4, 1, "typed meanwhile");
  // The empty result also means that the notice is not sent again.
  EXPECT_EQ(terminal.update(screen), "") << "nothing drawn while too small";
  EXPECT_EQ(terminal.update(screen, 1), "\a");

  // The user makes the window large enough: the whole screen comes back, the typing included.
  terminal.resize(24, 80);
  terminal.update(screen);
  EXPECT_TRUE(terminal.shows(screen));
}

TEST(ScreenRenderer, InvalidateRedrawsEverythingOverWhateverTheTerminalShowed) {
  TextScreen screen;
  put(screen, 10, 20, "0123456789");
  Terminal terminal(25, 80);
  terminal.update(screen);
  // Overwrites digits in columns 22 to 28, a blank row and the cursor mode behind the renderer's
  // back. The screen itself is unchanged, so without invalidate the next update would find nothing
  // to send.
  terminal.view.feed("\x1b[10;22Hgarbage\x1b[1;1Hmore\x1b[?25h");  // a shell wrote meanwhile
  terminal.renderer.invalidate();
  terminal.update(screen);
  EXPECT_TRUE(terminal.shows(screen));
  EXPECT_FALSE(terminal.view.cursorVisible());
}

TEST(ScreenRenderer, FinishLeavesTheScreenAndPutsTheCursorOnTheLineBelow) {
  struct Case {
    int windowRows;
    int cursorRow;
    int scrolls;
  };
  // Windows of 26 rows or more have a free row 26. At 25 rows the cursor goes to the blank row 25,
  // under the last text. At 24 the window must scroll once, which moves "last row" to row 23 and
  // frees row 24.
  for (const Case c : {Case{30, 26, 0}, Case{26, 26, 0}, Case{25, 25, 0}, Case{24, 24, 1}}) {
    SCOPED_TRACE(c.windowRows);
    TextScreen screen;
    put(screen, 24, 1, "last row");
    Terminal terminal(c.windowRows, 80);
    terminal.update(screen);
    // Not followed by an update, so finish has to draw this change itself, and before it scrolls:
    // the 24-row case looks for the new text in the history.
    put(screen, 1, 1, "final frame");
    terminal.finish(screen);
    EXPECT_EQ(terminal.view.cursorRow(), c.cursorRow);
    EXPECT_EQ(terminal.view.cursorColumn(), 1);
    EXPECT_TRUE(terminal.view.cursorVisible());
    EXPECT_TRUE(terminal.view.autowrap());
    // Without a row below the screen, the final frame's top row goes into the history.
    EXPECT_TRUE(terminal.shows(screen, c.scrolls));
    if (c.scrolls == 1) {
      EXPECT_EQ(terminal.view.scrolledOff().front(), screen.rowText(1));
    }
  }
}

TEST(ScreenRenderer, FinishInASmallWindowLeavesTheScreenAsText) {
  TextScreen screen;
  put(screen, 1, 1, "SKALDOR");
  put(screen, 3, 1, "Frequency");
  Terminal terminal(20, 60);
  // Puts the size notice on the window, which finish then has to replace with the text.
  terminal.update(screen);
  terminal.finish(screen);
  // The blank row between the texts is kept, while those after the last text are not written out:
  // the cursor ends on row 4.
  EXPECT_TRUE(terminal.showsWindow(windowOf(20, 60, {"SKALDOR", "", "Frequency"})));
  EXPECT_EQ(terminal.view.cursorRow(), 4);
  EXPECT_EQ(terminal.view.cursorColumn(), 1);
  EXPECT_TRUE(terminal.view.cursorVisible());
  EXPECT_TRUE(terminal.view.autowrap());
}

TEST(ScreenRenderer, ReleaseSequenceRestoresTheModes) {
  struct Case {
    int windowRows;
    int cursorRow;
    std::size_t scrolls;
  };
  for (const Case c : {Case{30, 26, 0}, Case{25, 25, 0}, Case{24, 24, 1}}) {
    SCOPED_TRACE(c.windowRows);
    Terminal terminal(c.windowRows, 80);
    // Hides the cursor and turns autowrap off, the modes a first frame sets.
    terminal.view.feed("\x1b[?25l\x1b[?7l");
    // Needs only the window's height, as it is static and knows no screen; going through send has
    // its bytes checked too.
    terminal.send(ScreenRenderer::releaseSequence(c.windowRows));
    EXPECT_TRUE(terminal.view.cursorVisible());
    EXPECT_TRUE(terminal.view.autowrap());
    EXPECT_EQ(terminal.view.cursorRow(), c.cursorRow);
    EXPECT_EQ(terminal.view.cursorColumn(), 1);
    EXPECT_EQ(terminal.view.scrolledOff().size(), c.scrolls);
    // No window comparison runs here, so both fault lists are checked directly. The message is
    // built only on failure, when front() has an element to return.
    EXPECT_TRUE(terminal.badBytes.empty()) << terminal.badBytes.front();
    EXPECT_TRUE(terminal.view.faults().empty()) << terminal.view.faults().front();
  }
}

}  // namespace
}  // namespace skaldor
