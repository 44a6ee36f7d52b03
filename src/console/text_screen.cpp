#include "console/text_screen.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/cp437.h"
#include "console/number_format.h"
#include "console/screen_codes.h"

namespace skaldor {
namespace {

constexpr int kScrollRows = 24;  // rows 1-24 scroll; row 25 stays put
constexpr int kZoneWidth = 14;
constexpr int kLastZoneStart = 71;    // a zone starting here or beyond ends the line instead
constexpr std::size_t kLongRun = 16;  // runs this long are compared and copied by the library

// Not zero exactly when some code of the eight in `word` is below 32, the only codes that can act.
constexpr std::uint64_t belowBlank(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = kOnes * 0x80;
  return (word - kOnes * kBlank) & ~word & kHighBits;
}

constexpr bool mayAct(std::uint64_t word) {
  return belowBlank(word) != 0;
}

std::uint64_t wordAt(const std::uint8_t* codes) {
  std::uint64_t word = 0;
  std::memcpy(&word, codes, sizeof word);
  return word;
}

// The index of the first code from `from` on that acts instead of being drawn, or `size`. The
// codes are looked at eight at a time, 32 at a time in long texts such as rows of blanks, and
// one by one only where some code is below 32.
std::size_t nextActing(const std::uint8_t* codes, std::size_t from, std::size_t size) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::size_t i = from;
  if (size - from >= kWord) {
    while (i + 4 * kWord <= size &&
           (belowBlank(wordAt(codes + i)) | belowBlank(wordAt(codes + i + kWord)) |
            belowBlank(wordAt(codes + i + 2 * kWord)) |
            belowBlank(wordAt(codes + i + 3 * kWord))) == 0) {
      i += 4 * kWord;
    }
    while (i + kWord <= size && !mayAct(wordAt(codes + i))) i += kWord;
    // The last few codes: the word that ends with them.
    if (i + kWord > size && !mayAct(wordAt(codes + size - kWord))) return size;
  }
  for (; i < size; ++i) {
    if (actsInsteadOfDrawing(codes[i])) return i;
  }
  return size;
}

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

int TextScreen::currentRow() const {
  if (column_ != kPendingWrapColumn) return row_;
  return row_ >= kScrollRows ? kScrollRows : row_ + 1;
}

int TextScreen::currentColumn() const {
  return column_ == kPendingWrapColumn ? 1 : column_;
}

void TextScreen::put(std::uint8_t code) {
  if (column_ == kPendingWrapColumn) lineEnd();
  std::uint8_t& target = cells_[index(row_, column_)];
  if (target != code) {
    target = code;
    ++changes_;
  }
  ++column_;
}

void TextScreen::putRun(const std::uint8_t* codes, std::size_t count) {
  while (count > 0) {
    if (column_ == kPendingWrapColumn) lineEnd();
    const auto room = static_cast<std::size_t>(kPendingWrapColumn - column_);
    const std::size_t n = std::min(count, room);
    std::uint8_t* target = &cells_[index(row_, column_)];
    if (n >= kLongRun) {
      if (std::memcmp(target, codes, n) != 0) {
        std::memcpy(target, codes, n);
        ++changes_;
      }
    } else {
      // Compared and copied in one pass: most runs are a few cells, too short for library calls.
      std::uint8_t differs = 0;
      for (std::size_t i = 0; i < n; ++i) {
        differs |= static_cast<std::uint8_t>(target[i] ^ codes[i]);
        target[i] = codes[i];
      }
      if (differs != 0) ++changes_;
    }
    column_ += static_cast<int>(n);
    codes += n;
    count -= n;
  }
}

void TextScreen::putBlanks(int count) {
  static constexpr std::array<std::uint8_t, kColumns> kBlanks = [] {
    std::array<std::uint8_t, kColumns> blanks{};
    blanks.fill(kBlank);
    return blanks;
  }();
  while (count > 0) {
    const int n = std::min(count, kColumns);
    putRun(kBlanks.data(), static_cast<std::size_t>(n));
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
  // The cursor keys treat the pending-wrap state as standing on column 80.
  const int column = std::min(column_, kColumns);
  switch (code) {
    case kBeep:
      ++beeps_;
      return;
    case 9:
      do {
        put(kBlank);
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
      put(code);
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

void TextScreen::apply(After after) {
  if (after == After::kZoneAdvance) zoneAdvance();
  if (after == After::kLineEnd) lineEnd();
}

void TextScreen::writeText(std::string_view text) {
  // Runs of drawn characters go in whole; the codes that act go one by one.
  const auto* codes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t start = 0;
  for (std::size_t i; (i = nextActing(codes, start, text.size())) < text.size(); start = i + 1) {
    putRun(codes + start, i - start);
    writeChar(codes[i]);
  }
  putRun(codes + start, text.size() - start);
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

std::string TextScreen::blanks(int n) {
  return {static_cast<std::size_t>(std::max(n, 0)), ' ', std::allocator<char>()};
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
