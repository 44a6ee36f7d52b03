// The escapes this renderer sends, all of them ECMA-48 / DEC private modes:
//   CUP  ESC [ r ; c H   cursor to row r, column c (ESC [ r H for column 1, ESC [ H for 1;1)
//   CUU/CUD/CUF/CUB  ESC [ n A / B / C / D   cursor up, down, right, left n (n omitted for 1)
//   CHA  ESC [ c G       cursor to column c of the same row
//   ED   ESC [ 2 J       erase the whole window
//   ED   ESC [ J         erase from the cursor to the end of the window
//   SGR  ESC [ 0 ; 37 ; 40 m   light grey on black (0 first: no attribute the shell left on)
//   SGR  ESC [ 0 m       the terminal's default colours and attributes
//   DECTCEM  ESC [ ? 25 l / h   hide / show the cursor
//   DECAWM   ESC [ ? 7 l / h    autowrap off / on: writing column 80 never scrolls
//   BS, CR   one byte each: one column left, column 1
//   BEL  the only control byte sent that does not move the cursor, for the beep
// No other mode is ever set, so no other needs undoing.
#include "platform/screen_renderer.h"

#include <algorithm>
#include <string_view>

#include "console/cp437.h"
#include "console/screen_codes.h"

namespace skaldor {
namespace {

constexpr std::string_view kEnterModes = "\x1b[?25l\x1b[?7l";  // hide cursor, no wrap
// Erasing fills with the current background, so the colours are set before any erase, and set
// only then: the terminal keeps them, so no cell and no update needs them again.
constexpr std::string_view kScreenColours = "\x1b[0;37;40m";
constexpr std::string_view kDefaultColours = "\x1b[0m";
constexpr std::string_view kClearWindow = "\x1b[H\x1b[2J";
constexpr std::string_view kEraseBelow = "\x1b[J";
constexpr std::string_view kLeaveModes = "\x1b[?7h\x1b[?25h";  // wrap and cursor back on
constexpr char kBell = 7;
constexpr int kMaxBellsPerUpdate = 4;  // a burst of beeps is one sound anyway

void appendNumber(int n, std::string& out) {
  out += std::to_string(n);
}

std::string csi(int n, char finalByte) {
  std::string s = "\x1b[";
  if (n != 1) appendNumber(n, s);
  s += finalByte;
  return s;
}

std::string absoluteMove(int row, int column) {
  std::string s = "\x1b[";
  if (row != 1 || column != 1) appendNumber(row, s);
  if (column != 1) {
    s += ';';
    appendNumber(column, s);
  }
  s += 'H';
  return s;
}

}  // namespace

void ScreenRenderer::setWindowSize(int rows, int columns) {
  if (rows == rows_ && columns == columns_) return;
  rows_ = rows;
  columns_ = columns;
  invalidate();
}

void ScreenRenderer::invalidate() {
  redrawAll_ = true;
  noticeShown_ = false;
  cursorRow_ = 0;
}

std::int16_t ScreenRenderer::shownForm(std::uint8_t code) const {
  if (charset_ == Charset::kAscii) return static_cast<std::int16_t>(cp437ToAscii(code));
  return static_cast<std::int16_t>(code == 0 ? kBlank : code);  // code 0 shows as a blank
}

void ScreenRenderer::appendGlyph(std::uint8_t code, std::string& out) const {
  if (charset_ == Charset::kAscii) {
    out += cp437ToAscii(code);
  } else {
    out += cp437ToUtf8(code);
  }
}

std::size_t ScreenRenderer::glyphBytes(std::uint8_t code) const {
  return charset_ == Charset::kAscii ? 1 : cp437ToUtf8(code).size();
}

std::string ScreenRenderer::cursorMove(int fromRow, int fromColumn, int row, int column) {
  if (fromRow == row && fromColumn == column) return {};
  std::string best = absoluteMove(row, column);
  if (fromRow == 0) return best;  // only an absolute move is safe from an unknown position
  const auto consider = [&](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (fromRow == row) {
    if (column == fromColumn - 1) consider("\b");
    if (column == 1) consider("\r");
    if (column > fromColumn) consider(csi(column - fromColumn, 'C'));
    if (column < fromColumn) consider(csi(fromColumn - column, 'D'));
    consider(csi(column, 'G'));
  } else if (fromColumn == column) {
    consider(row > fromRow ? csi(row - fromRow, 'B') : csi(fromRow - row, 'A'));
  }
  return best;
}

void ScreenRenderer::moveTo(int row, int column, std::string& out) {
  out += cursorMove(cursorRow_, cursorColumn_, row, column);
  cursorRow_ = row;
  cursorColumn_ = column;
}

void ScreenRenderer::drawRow(const TextScreen& screen, int row, std::string& out) {
  std::int16_t* shown = &shown_[static_cast<std::size_t>(row - 1) * kColumns];
  const auto changed = [&](int column) {
    return shown[column - 1] != shownForm(screen.cell(row, column));
  };
  int column = 1;
  while (column <= kColumns) {
    if (!changed(column)) {
      ++column;
      continue;
    }
    // A run from `column` to `last`, taking in unchanged gaps that cost less to rewrite than to
    // move over.
    int last = column;
    for (int next = last + 1; next <= kColumns; ++next) {
      if (!changed(next)) continue;
      std::size_t gapBytes = 0;
      for (int gap = last + 1; gap < next; ++gap) gapBytes += glyphBytes(screen.cell(row, gap));
      if (gapBytes > cursorMove(row, last + 1, row, next).size()) break;
      last = next;
    }
    moveTo(row, column, out);
    for (int c = column; c <= last; ++c) {
      const std::uint8_t code = screen.cell(row, c);
      appendGlyph(code, out);
      shown[c - 1] = shownForm(code);
    }
    // After column 80 the terminal's cursor may sit on a pending wrap: forget where it is, so
    // that the next move is absolute and nothing can scroll.
    if (last == kColumns) {
      cursorRow_ = 0;
    } else {
      cursorColumn_ = last + 1;
    }
    column = last + 1;
  }
}

void ScreenRenderer::enterModes(std::string& out) const {
  out += kEnterModes;
  out += palette_ == Palette::kLightGreyOnBlack ? kScreenColours : kDefaultColours;
}

void ScreenRenderer::drawNotice(std::string& out) {
  enterModes(out);
  out += kClearWindow;
  const std::string lines[] = {"Window too small.", "Needs " + std::to_string(kNeededColumns) +
                                                        "x" + std::to_string(kNeededRows) +
                                                        ", is " + std::to_string(columns_) + "x" +
                                                        std::to_string(rows_) + "."};
  int row = 1;
  for (const std::string& line : lines) {
    if (row > rows_) break;
    out += absoluteMove(row, 1);
    out += line.substr(0, static_cast<std::size_t>(std::max(columns_ - 1, 0)));
    ++row;
  }
  cursorRow_ = 0;
  noticeShown_ = true;
}

void ScreenRenderer::update(const TextScreen& screen, int beeps, std::string& out) {
  out.append(static_cast<std::size_t>(std::clamp(beeps, 0, kMaxBellsPerUpdate)), kBell);
  if (!windowFits()) {
    if (!noticeShown_) drawNotice(out);
    redrawAll_ = true;
    return;
  }
  if (redrawAll_) {
    enterModes(out);
    out += kClearWindow;
    shown_.fill(kBlank);
    cursorRow_ = 1;
    cursorColumn_ = 1;
    redrawAll_ = false;
  } else if (screen.changeCount() == drawnChanges_) {
    return;
  }
  for (int row = 1; row <= visibleRows(); ++row) drawRow(screen, row, out);
  drawnChanges_ = screen.changeCount();
}

void ScreenRenderer::appendPlainText(const TextScreen& screen, std::string& out) const {
  // The plain form through this terminal's character set, with CR LF so it needs no OPOST.
  out += screen.plainText(charset_ == Charset::kAscii ? cp437ToAsciiText : cp437ToUtf8, "\r\n");
}

void ScreenRenderer::finish(const TextScreen& screen, std::string& out) {
  if (!windowFits()) {
    // The frame cannot be shown as a screen here: leave it as text that the terminal wraps and
    // scrolls, so it is still there to read, in the terminal's own colours.
    out += kDefaultColours;
    out += kClearWindow;
    out += kLeaveModes;
    std::string text;
    appendPlainText(screen, text);
    out += text;
    return;
  }
  update(screen, 0, out);
  bool row25Blank = true;
  for (int column = 1; column <= kColumns; ++column) {
    if (shownForm(screen.cell(kRows, column)) != shownForm(kBlank)) row25Blank = false;
  }
  out += placeBelowScreen(rows_, row25Blank);
  out += kLeaveModes;
  cursorRow_ = 0;
}

std::string ScreenRenderer::placeBelowScreen(int windowRows, bool row25Blank) {
  // The colours go back first, so that a line scrolled in and the lines erased below the screen
  // take the terminal's background, not the screen's black.
  std::string out(kDefaultColours);
  if (windowRows > kRows) {
    out += absoluteMove(kRows + 1, 1);
  } else if (windowRows == kRows && row25Blank) {
    out += absoluteMove(kRows, 1);  // row 25 is never written, so the prompt may take it
  } else if (windowRows <= 0) {
    out += "\r\n";
  } else {
    out += absoluteMove(windowRows, 1) + "\r\n";  // no line below: scroll the top row away
  }
  out += kEraseBelow;
  return out;
}

std::string ScreenRenderer::releaseSequence(int windowRows) {
  return placeBelowScreen(windowRows, true) + std::string(kLeaveModes);
}

}  // namespace skaldor
