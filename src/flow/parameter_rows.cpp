#include "flow/parameter_rows.h"

#include <string_view>

namespace skaldor {
namespace {

// The "Spec." column runs from 39 to 48; the letter answers are kept short enough that the print
// zone after them still ends before the gain column.
constexpr std::size_t kNumberLength = 10;
constexpr std::size_t kLetterLength = 3;

}  // namespace

std::size_t ParameterRows::maxEntryLength(int i) {
  return isLetterParameter(i) ? kLetterLength : kNumberLength;
}

void ParameterRows::reset() {
  shownAnswer_.fill(std::nullopt);
}

void ParameterRows::clearRow(int i) {
  screen_.locate(rowOf(i), 1);
  screen_.printBlanks(kRowWidth);
  screen_.locate(rowOf(i), 1);
  screen_.printNumber(static_cast<float>(i));
  screen_.tab(kLabelColumn);
}

void ParameterRows::enterParameter(int i) {
  clearRow(i);
  screen_.printText(linkParameter(i).prompt);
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
    screen_.tab(kGainColumn);
    screen_.printPicture(table_.gain[i + 1]);
  }
}

void ParameterRows::drawLetterRow(int i) {
  screen_.locate(rowOf(i), 1);
  screen_.printNumber(static_cast<float>(i));
  screen_.tab(kLabelColumn);
  screen_.printText(linkParameter(i).shortLabel);
  screen_.tab(kSpecColumn);
  screen_.printText(*shownAnswer_[i], After::kZoneAdvance);
}

void ParameterRows::showGainAndTotal(int i) {
  screen_.tab(kGainColumn);
  screen_.printPicture(table_.gain[i]);
  running_.number = statement::kSystemGain;
  table_.sumSystemGain();
}

}  // namespace skaldor
