#include "console/entry_field.h"

#include <algorithm>
#include <string_view>

#include "console/calculator_layout.h"
#include "console/pc_keys.h"
#include "console/screen_codes.h"
#include "console/text_value.h"

namespace skaldor {
namespace {

using key::kBackspace;
using key::kEnter;

// True when echoing the key would move the print position other than by one cell, or clear.
bool keyMovesThePosition(std::string_view key) {
  return std::any_of(key.begin(), key.end(),
                     [](char c) { return movesThePosition(static_cast<std::uint8_t>(c)); });
}

// True when the key holds the beep code (Ctrl+G). Its echo only beeps: kept in the text it would
// take no cell, and the screen would no longer show the text whose value is used.
bool keyBeeps(std::string_view key) {
  return key.find(static_cast<char>(kBeep)) != std::string_view::npos;
}

}  // namespace

void EntryField::eraseBack() {
  const int row = screen_.row();
  const int column = screen_.column();
  if (column == 1) return;  // nothing stands before column 1
  // From the pending-wrap column the cell before the position is column 80 of the same row.
  const int before = column == TextScreen::kPendingWrapColumn ? TextScreen::kColumns : column - 1;
  screen_.locate(row, before);
  screen_.writeChar(kBlank);
  screen_.locate(row, before);
}

Entry EntryField::readEntry(Limit limit) {
  screen_.tab(layout::kSpecColumn);  // every field opens where the entries stand
  Entry entry;
  std::uint8_t shownGlyph = glyphCode;
  const auto glyphText = [&] { return std::string(1, static_cast<char>(shownGlyph)); };

  screen_.printText(glyphText());
  int pollCount = 0;
  for (;;) {
    PollResult poll = keyboard_.poll(kPollsPerPhase - pollCount);
    pollCount += poll.emptyPolls;
    if (pollCount >= kPollsPerPhase) {
      // The phase has run out: switch the glyph before anything that came after it.
      shownGlyph = static_cast<std::uint8_t>(glyphCode + kBlank - shownGlyph);
      eraseBack();
      screen_.printText(glyphText());
      pollCount = 0;
    }
    std::string& key = poll.key;
    if (key.empty()) continue;

    const bool editing = key.size() == 1 && (key[0] == kEnter || key[0] == kBackspace);
    if (!editing && (entry.text.size() + key.size() > limit.maxLength || keyBeeps(key) ||
                     (limit.keepToRow && keyMovesThePosition(key)))) {
      screen_.writeChar(kBeep);  // refused: the field is as it was
      continue;
    }

    eraseBack();
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);

    if (key.size() == 1 && key[0] == kEnter) {
      entry.value = textValue(entry.text);  // a NumericError goes to whoever reports it
      return entry;
    }
    if (key.size() == 1 && key[0] == kBackspace) {
      // The dropped character stays on the screen until the next event blanks it.
      if (entry.text.empty()) {
        screen_.printText(" ");
      } else {
        entry.text.pop_back();
      }
      continue;
    }
    entry.text += key;
    screen_.printText(key);
    screen_.printText(glyphText());
  }
}

}  // namespace skaldor
