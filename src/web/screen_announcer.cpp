#include "web/screen_announcer.h"

#include <cstddef>
#include <cstdint>

#include "console/cp437.h"
#include "console/entry_field.h"

namespace skaldor::web {
namespace {

// The row as it would be read out: its glyphs in UTF-8 with blanks for the field's glyph, runs of
// blanks as one, none at either end.
std::string spokenRow(const TextScreen& screen, int row) {
  std::string words;
  bool blank = false;
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    const std::uint8_t code = screen.cell(row, column);
    if (code == ' ' || code == 0 || code == EntryField::kGlyphCode) {
      blank = !words.empty();
      continue;
    }
    if (blank) words.push_back(' ');
    blank = false;
    words += cp437ToUtf8(code);
  }
  return words;
}

}  // namespace

std::string ScreenAnnouncer::update(const TextScreen& screen) {
  if (screen.row() == waitingRow_) return {};
  waitingRow_ = screen.row();
  std::string news;
  std::string waiting;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    std::string words = spokenRow(screen, row);
    std::string& heard = heard_[static_cast<std::size_t>(row - 1)];
    if (words == heard) continue;
    heard = words;
    if (words.empty()) continue;
    (row == waitingRow_ ? waiting : news) += words + "\n";
  }
  return news + waiting;
}

void ScreenAnnouncer::restart() {
  waitingRow_ = 0;
  heard_ = {};
}

}  // namespace skaldor::web
