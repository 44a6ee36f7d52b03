#pragma once
// What the page is told of the screen: the rows that changed since it was last told, each as its
// 80 glyphs in UTF-8, in one message per update.

#include <array>
#include <cstdint>
#include <string>

#include "console/text_screen.h"

namespace skaldor::web {

class ScreenView {
 public:
  // Appends one record per row that differs from what the page shows (every row the first
  // time): the row's number as one character ('A' for row 1 to 'Y' for row 25), its 80 glyphs,
  // and a line feed. A glyph is never a control character, so the records split on the line
  // feeds. Nothing when the page already shows the screen.
  void update(const TextScreen& screen, std::string& message);

  // The page shows something else now (a new page load): the next update sends every row.
  void invalidate() { known_ = false; }

 private:
  bool known_ = false;
  std::uint64_t changeCount_ = 0;
  std::array<std::uint8_t, static_cast<std::size_t>(TextScreen::kRows) * TextScreen::kColumns>
      shown_{};
};

}  // namespace skaldor::web
