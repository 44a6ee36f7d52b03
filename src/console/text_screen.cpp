#include "console/text_screen.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "console/cp437.h"
#include "console/number_format.h"
#include "console/screen_codes.h"

namespace skaldor {
namespace {

constexpr int kScrollRows = 24;  // rows 1-24 scroll; row 25 stays put
constexpr int kZoneWidth = 14;
constexpr int kLastZoneStart = 71;  // a zone starting here or beyond ends the line instead

}  // namespace

TextScreen::TextScreen() {
  cells_.fill(kBlank);
}

void TextScreen::clearScreen() {
  cells_.fill(kBlank);
  ++changes_;
  row_ = 1;
  column_ = 1;
}

void TextScreen::locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

inline bool TextScreen::drawGlyph(std::uint8_t code) {
  if (column_ == kPendingWrapColumn) lineEnd();
  std::uint8_t& cell = cells_[index(row_, column_)];
  const bool changed = cell != code;
  cell = code;
  ++column_;
  return changed;
}

void TextScreen::putGlyph(std::uint8_t code) {
  if (drawGlyph(code)) ++changes_;
}

void TextScreen::putBlanks(int count) {
  static constexpr std::array<std::uint8_t, kColumns> kBlankRow = [] {
    std::array<std::uint8_t, kColumns> row{};
    row.fill(kBlank);
    return row;
  }();
  // A row's stretch at a time, compared and filled as a whole: the rows that are cleared are long
  // runs of blanks.
  while (count > 0) {
    if (column_ == kPendingWrapColumn) lineEnd();
    const int n = std::min(count, kPendingWrapColumn - column_);
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(index(row_, column_));
    const auto last = first + n;
    if (!std::equal(first, last, kBlankRow.begin())) {
      std::fill(first, last, kBlank);
      ++changes_;
    }
    column_ += n;
    count -= n;
  }
}

void TextScreen::scrollUp() {
  constexpr std::ptrdiff_t kRowCells = kColumns;
  std::copy(cells_.begin() + kRowCells, cells_.begin() + kScrollRows * kRowCells, cells_.begin());
  std::fill_n(cells_.begin() + (kScrollRows - 1) * kRowCells, kColumns, kBlank);
  ++changes_;
}

void TextScreen::lineEnd() {
  if (row_ >= kScrollRows) {
    scrollUp();
    row_ = kScrollRows;
  } else {
    ++row_;
  }
  column_ = 1;
}

void TextScreen::writeChar(std::uint8_t code) {
  if (actsInsteadOfDrawing(code)) {
    act(code);
  } else {
    putGlyph(code);
  }
}

void TextScreen::act(std::uint8_t code) {
  // The cursor keys treat the pending-wrap state as standing on column 80.
  const int column = std::min(column_, kColumns);
  switch (code) {
    case kBeep:
      ++beeps_;
      return;
    case 9:
      do {
        putGlyph(kBlank);
      } while ((column_ - 1) % 8 != 0);
      return;
    case 10:
    case 13:
      lineEnd();
      return;
    case 11:
      row_ = 1;
      column_ = 1;
      return;
    case 12:
      clearScreen();
      return;
    case 28:  // right, on to the next row at a row's end
      if (column < kColumns) {
        column_ = column + 1;
      } else if (row_ < kScrollRows) {
        ++row_;
        column_ = 1;
      }
      return;
    case 29:  // left, back to the previous row at a row's start
      if (column > 1) {
        column_ = column - 1;
      } else if (row_ > 1) {
        --row_;
        column_ = kColumns;
      }
      return;
    case 30:  // up
      column_ = column;
      if (row_ > 1) --row_;
      return;
    case 31:  // down
      column_ = column;
      if (row_ < kScrollRows) ++row_;
      return;
    default:
      return;
  }
}

void TextScreen::roomCheck(std::size_t length) {
  if (length == 0) return;
  const auto roomLeft = static_cast<std::size_t>(kPendingWrapColumn - column_);
  if (column_ == kPendingWrapColumn || (column_ != 1 && length > roomLeft)) lineEnd();
}

void TextScreen::zoneAdvance() {
  // Always at least one blank: an item ending on a zone's last column skips a whole zone.
  const int next = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next >= kLastZoneStart) {
    lineEnd();
    return;
  }
  putBlanks(next - column_);
}

void TextScreen::printText(std::string_view text, After after) {
  roomCheck(text.size());
  writeText(text);
  apply(after);
}

void TextScreen::printBlanks(int count, After after) {
  count = std::max(count, 0);
  roomCheck(static_cast<std::size_t>(count));
  putBlanks(count);
  apply(after);
}

void TextScreen::apply(After after) {
  if (after == After::kZoneAdvance) zoneAdvance();
  if (after == After::kLineEnd) lineEnd();
}

void TextScreen::writeText(std::string_view text) {
  bool changed = false;  // one count for the whole text: a view asks only whether anything did
  for (const char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    if (actsInsteadOfDrawing(code)) {
      act(code);
    } else {
      changed |= drawGlyph(code);
    }
  }
  if (changed) ++changes_;
}

void TextScreen::printNumber(float value, After after) {
  printText(formatNumber(value), after);
}

void TextScreen::printPicture(float value, After after) {
  writeText(formatPicture(value));  // no room check: the picture wraps like any text
  apply(after);
}

void TextScreen::tab(int n) {
  const int target = (std::max(n, 1) - 1) % kColumns + 1;
  if (column_ > target) {
    lineEnd();
  }
  if (column_ < target) putBlanks(target - column_);
}

std::string TextScreen::rowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (int column = 1; column <= kColumns; ++column) text += cp437ToUtf8(cell(row, column));
  return text;
}

std::string TextScreen::screenText() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += rowText(row) + "\n";
  return text;
}

std::string TextScreen::plainText(GlyphText glyph, std::string_view lineEnd) const {
  std::string text;
  int emptyRows = 0;  // written only when a row with text follows
  for (int row = 1; row <= kRows; ++row) {
    int width = kColumns;
    while (width > 0 && glyph(cell(row, width)) == " ") --width;
    if (width == 0) {
      ++emptyRows;
      continue;
    }
    for (; emptyRows > 0; --emptyRows) text += lineEnd;
    for (int column = 1; column <= width; ++column) text += glyph(cell(row, column));
    text += lineEnd;
  }
  return text;
}

std::string TextScreen::pipedText() const {
  return plainText(cp437ToUtf8, "\n");
}

int TextScreen::takeBeeps() {
  return std::exchange(beeps_, 0);
}

}  // namespace skaldor
