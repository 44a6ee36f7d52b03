#include "flow/parameter_rows.h"

#include <string_view>

#include "console/calculator_layout.h"

namespace skaldor {
namespace {

// The "Spec." column holds a number up to the gain column; the letter answers are kept short
// enough that the print zone after them still ends before the gain column.
constexpr std::size_t kNumberLength = layout::kSpecWidth;
constexpr std::size_t kLetterLength = 3;

}  // namespace

ParameterRows::ParameterRows(TextScreen& screen, EntryField& field, ParameterTable& table,
                             RunningStatement& running)
    : screen_(screen), field_(field), table_(table), running_(running) {
  for (int i = 1; i <= kParameterCount; ++i) {
    prompt_[i] = promptOf(i);
    rowLabel_[i] = rowLabelOf(i);
  }
}

std::size_t ParameterRows::maxEntryLength(int i) {
  return isLetterParameter(i) ? kLetterLength : kNumberLength;
}

void ParameterRows::reset() {
  shownAnswer_.fill(std::nullopt);
}

void ParameterRows::clearRow(int i) {
  screen_.locate(layout::rowOf(i), 1);
  screen_.printBlanks(layout::kParameterRowWidth);
  screen_.locate(layout::rowOf(i), 1);
  screen_.printNumber(static_cast<float>(i));
  screen_.tab(layout::kLabelColumn);
}

void ParameterRows::enterParameter(int i) {
  clearRow(i);
  screen_.printText(prompt_[i]);
  running_.number = statement::kEntryConversion;
  const Entry entry = field_.readEntry({maxEntryLength(i), /*keepToRow=*/true});
  if (isLetterParameter(i)) {
    table_.takeLetter(i, entry.text);
    shownAnswer_[i] = entry.text;
    drawLetterRow(i);
  } else {
    running_.number = statement::ofParameter(i);
    table_.takeNumber(i, entry.value);
  }
  showGainAndTotal(i);
  // A letter prompt runs past column 39, so its field opened on the row below and wiped the part
  // of that row before the gain. When that row is an answered letter parameter, draw it again.
  if (isLetterParameter(i) && i < kParameterCount && shownAnswer_[i + 1]) {
    drawLetterRow(i + 1);
    screen_.tab(layout::kGainColumn);
    screen_.printPicture(table_.gain[i + 1]);
  }
}

void ParameterRows::drawLetterRow(int i) {
  screen_.locate(layout::rowOf(i), 1);
  screen_.printNumber(static_cast<float>(i));
  screen_.tab(layout::kLabelColumn);
  screen_.printText(rowLabel_[i]);
  screen_.tab(layout::kSpecColumn);
  screen_.printText(*shownAnswer_[i], After::kZoneAdvance);
}

void ParameterRows::showGainAndTotal(int i) {
  screen_.tab(layout::kGainColumn);
  screen_.printPicture(table_.gain[i]);
  running_.number = statement::kSystemGain;
  table_.sumSystemGain();
}

}  // namespace skaldor
