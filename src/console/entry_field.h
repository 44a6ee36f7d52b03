#pragma once
// The blinking keyboard entry field that reads every answer.

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/keyboard.h"
#include "console/text_screen.h"

namespace skaldor {

struct Entry {
  std::string text;    // as typed, letters a-z upper-cased
  float value = 0.0f;  // textValue(text)
};

class EntryField {
 public:
  static constexpr int kPollsPerPhase = 101;
  static constexpr std::size_t kMaxLength = 40;  // what fits behind column 39 with the glyph

  EntryField(TextScreen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}

  // How far a field may reach.
  struct Limit {
    std::size_t maxLength = kMaxLength;  // characters of text
    // Refuse keys that act on the position instead of drawing (Tab, line ends, cursor moves,
    // clearing), so that the echo stays on the field's row within maxLength cells.
    bool keepToRow = false;
  };

  // Opens the field at column 39 (of the next row when already past it) and reads until Enter.
  // Keys beyond the limit, and Ctrl+G in any field, are refused with a beep. A conversion error is
  // thrown as textValue's NumericError, with the echo left as typed and the glyph blanked.
  Entry readEntry(Limit limit);
  Entry readEntry() { return readEntry(Limit{}); }

  // Blanks the cell before the print position and moves there. From the pending-wrap column that is
  // column 80 of the same row; at column 1 there is no such cell and nothing happens.
  void eraseBack();

  // The glyph the field blinks where the next character goes: 176, the light shade. A phase shows
  // either it or a blank.
  static constexpr std::uint8_t kGlyphCode = 176;
  const std::uint8_t glyphCode = kGlyphCode;

 private:
  TextScreen& screen_;
  Keyboard& keyboard_;
};

}  // namespace skaldor
