#pragma once
// What a screen reader is told of the screen: nothing while the program waits where it waited
// before (typing, the field's blink), and when it waits somewhere new, the rows that changed since
// it last moved on: the answer just given with its gain, the results, an error report, and the
// new prompt, last.

#include <array>
#include <string>

#include "console/text_screen.h"

namespace skaldor::web {

class ScreenAnnouncer {
 public:
  // The screen as the program waits on it: the text to announce, empty for nothing new. Each row
  // is its words with runs of blanks as one, the field's glyph left out; rows end in a line feed.
  std::string update(const TextScreen& screen);

  // A new run on a new screen: every row is news again.
  void restart();

 private:
  int waitingRow_ = 0;  // 0 before the first wait
  std::array<std::string, TextScreen::kRows> heard_;
};

}  // namespace skaldor::web
