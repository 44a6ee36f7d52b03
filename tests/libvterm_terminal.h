#pragma once
// A real terminal emulator for tests: libvterm, the emulator that editors are built on, behind a
// small interface. Bytes go in; the window comes out as text (whole rows, for whole-screen
// comparisons), with the cursor, the bells, the lines scrolled off the top and each cell's
// colours. Anything libvterm does not understand is kept as a fault.

#include <vterm.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/utf8.h"

namespace skaldor::testing {

// A cell's colours as palette indexes; kDefaultColour where no SGR chose one, kRgbColour for a
// 24-bit colour.
struct CellColours {
  static constexpr int kDefaultColour = -1;
  static constexpr int kRgbColour = -2;
  int foreground = kDefaultColour;
  int background = kDefaultColour;
  friend bool operator==(const CellColours&, const CellColours&) = default;
};

class LibvtermTerminal {
 public:
  LibvtermTerminal(int rows, int columns)
      : rows_(rows), columns_(columns), startSize_{rows, columns} {
    vterm_ = vterm_new(rows, columns);
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
    vterm_screen_set_unrecognised_fallbacks(screen_, &kFallbacks, this);
    vterm_screen_reset(screen_, 1);
  }
  ~LibvtermTerminal() { vterm_free(vterm_); }
  LibvtermTerminal(const LibvtermTerminal&) = delete;
  LibvtermTerminal& operator=(const LibvtermTerminal&) = delete;

  void feed(std::string_view bytes) {
    history_.push_back({std::string(bytes), 0, 0});
    vterm_input_write(vterm_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
  }

  // The window changes size, as when the user drags it; what it showed stays where it was.
  void resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vterm_, rows, columns);
    history_.push_back({"", rows, columns});
  }

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // One row as UTF-8, every column of the window, blanks included.
  std::string rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) {
      const VTermScreenCell c = cell(row, column);
      if (c.chars[0] == 0) {
        text += ' ';
        continue;
      }
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) {
        appendUtf8(text, c.chars[i]);
      }
    }
    return text;
  }

  // The whole window, one line per row, for a comparison that shows every row that differs.
  std::string windowText() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) text += rowText(row) + "\n";
    return text;
  }

  VTermScreenCell cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
    return c;
  }

  CellColours colours(int row, int column) const {
    const VTermScreenCell c = cell(row, column);
    return {paletteIndex(c.fg, VTERM_COLOR_DEFAULT_FG), paletteIndex(c.bg, VTERM_COLOR_DEFAULT_BG)};
  }

  // Counted from 1, as the program counts.
  int cursorRow() const { return cursor().row + 1; }
  int cursorColumn() const { return cursor().col + 1; }
  bool cursorVisible() const { return cursorVisible_; }

  // Whether a character written in the last column would wrap to the next row. libvterm keeps
  // the mode to itself, so everything fed so far is replayed on a second terminal, which then
  // writes two characters from the last column of row 1 and shows where the second one went.
  bool autowrap() const {
    LibvtermTerminal probe(startSize_.rows, startSize_.columns);
    for (const Step& step : history_) {
      if (step.rows != 0) {
        probe.resize(step.rows, step.columns);
      } else {
        probe.feed(step.bytes);
      }
    }
    probe.feed("\x1b[1;" + std::to_string(columns_) + "Hab");
    return probe.rowText(2).front() == 'b';
  }

  int bells() const { return bells_; }
  // The rows that scrolled off the top, oldest first.
  const std::vector<std::string>& scrolledOff() const { return scrolledOff_; }
  // Controls and sequences libvterm did not act on.
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  VTermPos cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
    return pos;
  }

  static int paletteIndex(const VTermColor& colour, int defaultFlag) {
    if ((colour.type & defaultFlag) != 0) return CellColours::kDefaultColour;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return CellColours::kRgbColour;
  }

  static LibvtermTerminal& self(void* user) { return *static_cast<LibvtermTerminal*>(user); }

  static int onTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) self(user).cursorVisible_ = value->boolean != 0;
    return 1;
  }
  static int onBell(void* user) {
    ++self(user).bells_;
    return 1;
  }
  static int onPushLine(int columns, const VTermScreenCell* cells, void* user) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
      if (cells[column].chars[0] == 0) {
        text += ' ';
      } else {
        appendUtf8(text, cells[column].chars[0]);
      }
    }
    self(user).scrolledOff_.push_back(std::move(text));
    return 1;
  }
  static int onControl(unsigned char byte, void* user) {
    self(user).faults_.push_back("control byte " + std::to_string(byte));
    return 1;
  }
  static int onCsi(const char* leader, const long[], int, const char*, char command, void* user) {
    self(user).faults_.push_back(std::string("CSI ") + (leader ? leader : "") + command);
    return 1;
  }
  static int onString(const char*, std::size_t, void* user) {
    self(user).faults_.push_back("OSC or DCS string");
    return 1;
  }

  static constexpr VTermScreenCallbacks kScreenCallbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = onTermProp,
      .bell = onBell,
      .resize = nullptr,
      .sb_pushline = onPushLine,
      .sb_popline = nullptr,
  };
  static constexpr VTermParserCallbacks kFallbacks = {
      .text = nullptr,
      .control = onControl,
      .escape = nullptr,
      .csi = onCsi,
      .osc = onString,
      .dcs = onString,
      .resize = nullptr,
  };

  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int columns_;
  struct Step {  // bytes fed, or else a new size
    std::string bytes;
    int rows, columns;
  };
  struct Size {
    int rows, columns;
  } startSize_;
  std::vector<Step> history_;
  bool cursorVisible_ = true;
  int bells_ = 0;
  std::vector<std::string> scrolledOff_;
  std::vector<std::string> faults_;
};

}  // namespace skaldor::testing
