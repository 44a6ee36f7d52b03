/*
 * Compares the screen with a copy of what the page was last sent and appends a record for each row
 * that differs.
 */
#include "web/screen_view.h"

namespace skaldor::web {

void ScreenView::update(const TextScreen& screen, std::string& message) {
  // An unchanged count spares the comparison, but not after invalidate().
  if (known_ && screen.changeCount() == changeCount_) return;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    const auto first = static_cast<std::size_t>(row - 1) * TextScreen::kColumns;
    bool changed = !known_;
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      std::uint8_t& shown = shown_[first + static_cast<std::size_t>(column - 1)];
      const std::uint8_t code = screen.cell(row, column);
      // The loop runs on after a difference, as the whole row has to be copied.
      if (shown != code) {
        shown = code;
        changed = true;
      }
    }
    if (!changed) continue;
    message.push_back(static_cast<char>('A' + row - 1));
    message += screen.rowText(row);
    message.push_back('\n');
  }
  known_ = true;
  changeCount_ = screen.changeCount();
}

}  // namespace skaldor::web
