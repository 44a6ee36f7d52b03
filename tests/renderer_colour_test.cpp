// The colours the renderer leaves on the terminal: the screen's light grey on black for every cell
// it draws and every cell it erases (erasing fills with the current background), the terminal's
// own colours for whatever the shell gets back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"
#include "libvterm_terminal.h"
#include "platform/screen_renderer.h"

namespace skaldor {
namespace {

// The colours a terminal would use at some point of the output; -1 is the terminal's default.
struct Colours {
  int foreground = -1;
  int background = -1;
  bool operator==(const Colours&) const = default;
};
constexpr Colours kGreyOnBlack{37, 40};
constexpr Colours kDefault{};

std::ostream& operator<<(std::ostream& out, const Colours& c) {
  return out << "fg " << c.foreground << " bg " << c.background;
}

// Follows the SGR state through a stream of output and notes the colours in force wherever a
// cell gets its colour: a glyph drawn, an erase, a line feed (which may scroll a line in).
struct ColourTrace {
  std::vector<Colours> glyphs;
  std::vector<Colours> fills;           // erases and line feeds
  std::vector<std::string> attributes;  // every SGR's parameters, in order
  std::vector<std::string> faults;
  Colours now;

  void feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        i = sequence(bytes, i);
      } else if (byte == '\n') {
        fills.push_back(now);
      } else if (byte >= 0x20 && !(byte >= 0x80 && byte < 0xC0)) {
        glyphs.push_back(now);  // one per character: UTF-8 continuation bytes are skipped
      }
    }
  }

  // Returns the index of the sequence's last byte.
  std::size_t sequence(std::string_view bytes, std::size_t start) {
    std::size_t i = start + 1;
    if (i >= bytes.size() || bytes[i] != '[') {
      faults.push_back("ESC not followed by [");
      return start;
    }
    std::size_t end = i + 1;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
    if (end >= bytes.size()) {
      faults.push_back("unfinished sequence");
      return bytes.size();
    }
    const std::string parameters(bytes.substr(i + 1, end - i - 1));
    const char final = bytes[end];
    if (final == 'm') {
      attribute(parameters);
    } else if (final == 'J' || final == 'K' || final == 'X') {
      fills.push_back(now);
    }
    return end;
  }

  void attribute(const std::string& parameters) {
    attributes.push_back(parameters);
    std::size_t from = 0;
    while (from <= parameters.size()) {
      std::size_t to = parameters.find(';', from);
      if (to == std::string::npos) to = parameters.size();
      const std::string item = parameters.substr(from, to - from);
      const int n = item.empty() ? 0 : std::stoi(item);
      if (n == 0) {
        now = kDefault;
      } else if (n >= 30 && n <= 37) {
        now.foreground = n;
      } else if (n >= 40 && n <= 47) {
        now.background = n;
      } else {
        faults.push_back("attribute " + item);
      }
      from = to + 1;
    }
  }
};

::testing::AssertionResult allAre(const std::vector<Colours>& seen, Colours want,
                                  const char* what) {
  if (seen.empty()) return ::testing::AssertionFailure() << "no " << what << " at all";
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (!(seen[i] == want)) {
      return ::testing::AssertionFailure()
             << what << " " << i << " of " << seen.size() << " in " << seen[i] << ", want " << want;
    }
  }
  return ::testing::AssertionSuccess();
}

TextScreen sampleScreen() {
  TextScreen screen;
  screen.printText("SKALDOR");
  screen.locate(3, 1);
  screen.printText("Frequency (MHz., else Quit) =");
  screen.tab(39);
  screen.writeChar(176);  // the glyph: three bytes in UTF-8
  return screen;
}

std::string firstFrame(ScreenRenderer& renderer, const TextScreen& screen) {
  std::string out;
  renderer.update(screen, 0, out);
  return out;
}

TEST(RendererColour, EveryFullFrameSetsGreyOnBlackBeforeItErasesOrDraws) {
  const TextScreen screen = sampleScreen();
  for (Charset charset : {Charset::kUtf8, Charset::kAscii}) {
    ScreenRenderer renderer(charset);
    ColourTrace trace;
    trace.feed(firstFrame(renderer, screen));
    EXPECT_TRUE(allAre(trace.fills, kGreyOnBlack, "erase"));
    EXPECT_TRUE(allAre(trace.glyphs, kGreyOnBlack, "glyph"));

    // A resume and a resize redraw everything over whatever the terminal showed meanwhile, which
    // may have reset the colours.
    trace.feed("\x1b[0m");
    renderer.invalidate();
    trace.feed(firstFrame(renderer, screen));
    trace.feed("\x1b[0m");
    renderer.setWindowSize(30, 100);
    trace.feed(firstFrame(renderer, screen));
    trace.feed("\x1b[0m");
    renderer.setWindowSize(20, 60);  // too small: the notice is drawn in the screen's colours
    trace.feed(firstFrame(renderer, screen));
    renderer.setWindowSize(25, 80);
    trace.feed(firstFrame(renderer, screen));
    EXPECT_TRUE(allAre(trace.fills, kGreyOnBlack, "erase")) << static_cast<int>(charset);
    EXPECT_TRUE(allAre(trace.glyphs, kGreyOnBlack, "glyph")) << static_cast<int>(charset);
    EXPECT_TRUE(trace.faults.empty());
  }
}

TEST(RendererColour, ColoursAreSetOncePerFrameSoAnEchoedKeyCostsNoMore) {
  std::size_t echoBytes[2] = {};
  int index = 0;
  for (Palette palette : {Palette::kLightGreyOnBlack, Palette::kTerminalDefault}) {
    TextScreen screen = sampleScreen();
    ScreenRenderer renderer(Charset::kUtf8, palette);
    ColourTrace trace;
    trace.feed(firstFrame(renderer, screen));
    EXPECT_EQ(trace.attributes.size(), 1u) << "one SGR for the whole frame";

    std::string echo;
    for (int column = 39; column < 60; ++column) {
      screen.locate(3, column);
      screen.writeChar('7');
      screen.writeChar(176);
      renderer.update(screen, 0, echo);
    }
    trace.feed(echo);
    EXPECT_EQ(trace.attributes.size(), 1u) << "no SGR after the first frame: " << echo;
    echoBytes[index++] = echo.size();
  }
  EXPECT_EQ(echoBytes[0], echoBytes[1]);
}

TEST(RendererColour, NoColorKeepsTheTerminalsOwnColours) {
  const TextScreen screen = sampleScreen();
  ScreenRenderer renderer(Charset::kUtf8, Palette::kTerminalDefault);
  ColourTrace trace;
  trace.feed(firstFrame(renderer, screen));
  std::string out;
  renderer.finish(screen, out);
  trace.feed(out);
  EXPECT_TRUE(allAre(trace.fills, kDefault, "erase"));
  EXPECT_TRUE(allAre(trace.glyphs, kDefault, "glyph"));
  for (const std::string& parameters : trace.attributes) {
    EXPECT_TRUE(parameters == "0" || parameters.empty()) << "SGR " << parameters;
  }
}

TEST(RendererColour, EveryWayOutGivesTheShellItsOwnColoursBeforeThePrompt) {
  // What the shell writes after the program: its prompt, and the lines it scrolls in.
  const std::string prompt = "$ \r\n$ ";
  struct Way {
    const char* name;
    int windowRows;
    int windowColumns;
    bool finalFrame;  // finish(); otherwise the release of a suspend or a crash
  };
  const Way ways[] = {
      {"end, window below the screen", 30, 80, true},
      {"end, 25 rows", 25, 80, true},
      {"end, 24 rows: the top row scrolls away", 24, 80, true},
      {"end, window too small: the screen as text", 20, 60, true},
      {"suspend or crash, 30 rows", 30, 80, false},
      {"suspend or crash, 25 rows", 25, 80, false},
      {"suspend or crash, 24 rows", 24, 80, false},
  };
  for (const Way& way : ways) {
    TextScreen screen = sampleScreen();
    ScreenRenderer renderer(Charset::kUtf8);
    renderer.setWindowSize(way.windowRows, way.windowColumns);
    std::string drawn = firstFrame(renderer, screen);
    screen.locate(3, 39);
    screen.printText("146");  // a last change, drawn by the final frame
    std::string leaving;
    if (way.finalFrame) {
      renderer.finish(screen, leaving);
    } else {
      leaving = ScreenRenderer::releaseSequence(way.windowRows);
    }
    ColourTrace before;
    before.feed(drawn);
    ColourTrace trace;
    trace.now = before.now;
    trace.feed(leaving);
    const bool asText = way.windowRows < ScreenRenderer::kNeededRows;
    if (way.finalFrame && !asText) {
      EXPECT_TRUE(allAre(trace.glyphs, kGreyOnBlack, "final frame's glyph")) << way.name;
    }
    trace.glyphs.clear();
    // From the reset on, everything is in the terminal's colours: the screen left as text, the
    // erase below the screen, a scroll, and then the shell's prompt.
    trace.feed(prompt);
    EXPECT_TRUE(allAre(trace.fills, kDefault, "erase or line feed")) << way.name;
    EXPECT_TRUE(allAre(trace.glyphs, kDefault, "glyph")) << way.name;
    EXPECT_EQ(trace.now, kDefault) << way.name;
    EXPECT_TRUE(trace.faults.empty()) << way.name;
  }
}

// The same on a real emulator, cell by cell over the whole window: the screen's cells grey on
// black, and after the end the lines below the screen in the terminal's colours again.
TEST(RendererColour, AnEmulatorShowsEveryCellGreyOnBlackAndTheLinesBelowInItsOwnColours) {
  using testing::CellColours;
  constexpr CellColours kCellGreyOnBlack{7, 0};
  constexpr CellColours kCellDefault{};
  struct Window {
    int rows, columns;
  };
  for (const Window window : {Window{25, 80}, Window{30, 100}}) {
    testing::LibvtermTerminal terminal(window.rows, window.columns);
    terminal.feed("\x1b[44m\x1b[2J");  // a shell that left a blue background behind
    TextScreen screen = sampleScreen();
    ScreenRenderer renderer(Charset::kUtf8);
    renderer.setWindowSize(window.rows, window.columns);
    terminal.feed(firstFrame(renderer, screen));
    const auto expectEveryCell = [&](int fromRow, int toRow, CellColours want, const char* when) {
      for (int row = fromRow; row <= toRow; ++row) {
        for (int column = 1; column <= window.columns; ++column) {
          const CellColours seen = terminal.colours(row, column);
          ASSERT_TRUE(seen == want) << when << ": row " << row << " column " << column << " fg "
                                    << seen.foreground << " bg " << seen.background;
        }
      }
    };
    expectEveryCell(1, window.rows, kCellGreyOnBlack, "running");

    std::string out;
    renderer.finish(screen, out);
    terminal.feed(out);
    expectEveryCell(1, 24, kCellGreyOnBlack, "after the end, the screen kept");
    expectEveryCell(26, window.rows, kCellDefault, "after the end, below the screen");
  }
}

}  // namespace
}  // namespace skaldor
