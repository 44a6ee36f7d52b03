/*
 * feed() splits its input into glyphs, control bytes and escape sequences and passes each to
 * put(), control() or escape(). These three share the cursor, the cell grid and the pending-wrap
 * flag; unsupported controls and sequences are noted in faults and the replay goes on. A half-read
 * sequence is not carried over to the next feed(), so each sequence and each multi-byte glyph must
 * arrive whole in one call.
 */
#pragma once
// A small VT100-style terminal for tests: it interprets exactly the bytes the renderer may send
// and counts everything else as a fault, so a test can replay the renderer's output and compare
// what a terminal would show with the screen in memory.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace skaldor::testing {

class TerminalEmulator {
 public:
  TerminalEmulator(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(rows * columns, " ") {}

  void feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        i = escape(bytes, i);
      } else if (byte < 0x20 || byte == 0x7f) {
        control(byte);
        ++i;
      } else {
        // The lead byte alone gives the UTF-8 length: 0xC3 means two bytes, 0xE2 three. Each glyph
        // fills one cell.
        std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        put(std::string(bytes.substr(i, length)));
        i += length;
      }
    }
  }

  // A row as the cells' glyphs, `columns` of them.
  std::string rowText(int row, int columns = 80) const {
    // Rows count from 1, and `columns` must not exceed the emulator's width, since a larger value
    // runs on into the next row's cells.
    std::string text;
    for (int column = 1; column <= columns; ++column) text += cells_[index(row, column)];
    return text;
  }

  int row = 1;
  int column = 1;
  bool cursorVisible = true;
  bool autowrap = true;
  int bells = 0;
  int scrolls = 0;
  std::vector<std::string> faults;  // bytes no renderer should send

 private:
  int index(int r, int c) const { return (r - 1) * columns_ + (c - 1); }

  void put(std::string glyph) {
    // The wrap happens here, not when the row fills: on 80 columns the 81st glyph moves down.
    // Filling the bottom right cell therefore scrolls nothing until another glyph follows.
    if (pendingWrap_) {
      pendingWrap_ = false;
      column = 1;
      lineFeed();
    }
    cells_[index(row, column)] = std::move(glyph);
    if (column < columns_) {
      ++column;
    } else if (autowrap) {
      pendingWrap_ = true;
    }
  }

  void lineFeed() {
    if (row < rows_) {
      ++row;
      return;
    }
    ++scrolls;
    // The top row goes to the end, where the fill blanks it. The column stays as it was, so a new
    // line at the left edge needs '\r' too.
    std::rotate(cells_.begin(), cells_.begin() + columns_, cells_.end());
    std::fill(cells_.end() - columns_, cells_.end(), " ");
  }

  void control(unsigned char byte) {
    // Without this, a full row followed by "\r\n" would still owe a wrap, and the next glyph would
    // land one row too low.
    pendingWrap_ = false;
    switch (byte) {
      case '\a':
        ++bells;
        break;
      case '\b':
        column = std::max(1, column - 1);
        break;
      case '\r':
        column = 1;
        break;
      case '\n':
        lineFeed();
        break;
      default:
        faults.push_back("control byte " + std::to_string(byte));
    }
  }

  std::size_t escape(std::string_view bytes, std::size_t start) {
    std::size_t i = start + 1;
    if (i >= bytes.size() || bytes[i] != '[') {
      faults.push_back("ESC not followed by [");
      // Only the ESC is consumed; feed() goes on with the byte after it as ordinary input.
      return i;
    }
    ++i;
    const bool isPrivate = i < bytes.size() && bytes[i] == '?';
    if (isPrivate) ++i;
    // Starting with one zero keeps numbers[0] valid and makes an omitted number 0: ";12" gives {0,
    // 12}.
    std::vector<int> numbers{0};
    bool any = false;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
      if (bytes[i] == ';') {
        numbers.push_back(0);
      } else {
        numbers.back() = numbers.back() * 10 + (bytes[i] - '0');
        any = true;
      }
      ++i;
    }
    if (i >= bytes.size()) {
      faults.push_back("unfinished sequence");
      return i;
    }
    const char final = bytes[i];
    // A missing count and a 0 both mean 1.
    const int n = any ? std::max(numbers[0], 1) : 1;
    // Every completed sequence drops the wrap, even "ESC[m": after a glyph in the last column, the
    // next one overwrites it.
    pendingWrap_ = false;
    if (isPrivate) {
      const bool set = final == 'h';
      if ((final != 'h' && final != 'l') || numbers.size() != 1) {
        faults.push_back("private sequence");
      } else if (numbers[0] == 25) {
        cursorVisible = set;
      } else if (numbers[0] == 7) {
        autowrap = set;
      } else {
        faults.push_back("mode " + std::to_string(numbers[0]));
      }
      return i + 1;
    }
    switch (final) {
      case 'H':
        row = std::clamp(numbers[0] == 0 ? 1 : numbers[0], 1, rows_);
        column = std::clamp(numbers.size() > 1 && numbers[1] != 0 ? numbers[1] : 1, 1, columns_);
        break;
      case 'A':
        row = std::max(1, row - n);
        break;
      case 'B':
        row = std::min(rows_, row + n);
        break;
      case 'C':
        column = std::min(columns_, column + n);
        break;
      case 'D':
        column = std::max(1, column - n);
        break;
      case 'G':
        column = std::clamp(n, 1, columns_);
        break;
      case 'J':
        if (numbers[0] == 2) {
          std::fill(cells_.begin(), cells_.end(), " ");
        } else {
          faults.push_back("partial erase");
        }
        break;
      case 'm':
        if (numbers[0] != 0) faults.push_back("attribute " + std::to_string(numbers[0]));
        break;
      default:
        faults.push_back(std::string("sequence ending in ") + final);
    }
    return i + 1;
  }

  int rows_;
  int columns_;
  std::vector<std::string> cells_;
  bool pendingWrap_ = false;
};

}  // namespace skaldor::testing
