#include "model/parameter_table.h"

#include <cmath>

#include "console/error_report.h"
#include "console/program_end.h"
#include "model/checked_arithmetic.h"
#include "model/link_gains.h"

namespace skaldor {
namespace {

// The "Spec." column runs from 39 to 48; the letter answers are kept short enough that the print
// zone after them still ends before the gain column.
constexpr std::size_t kNumberLength = 10;
constexpr std::size_t kLetterLength = 3;

// The answers of a letter parameter give -6, -3 and 0 dB, in this order.
constexpr std::array<float, 3> kLetterGains = {-6.0f, -3.0f, 0.0f};

float asEntered(float value) {
  return value;
}
float magnitude(float value) {
  return std::fabs(value);
}
float asGain(float spec, float) {
  return spec;
}
float asLoss(float spec, float) {
  return -spec;
}

struct ParameterRow {
  std::string_view prompt;
  std::string_view shortLabel;  // letter parameters only
  std::string_view letters;     // letter parameters only: the answers for kLetterGains
  float (*storedSpec)(float value);
  float (*gainOf)(float spec, float logTen);
  int statementNumber;  // of a conversion that can fail, for its error report; else 0
};

constexpr std::array<ParameterRow, ParameterTable::kCount> kParameters = {{
    {"Xmtr #1: Power Out (W.)", {}, {}, asEntered, powerGain, statement::kPower},
    {"Rcvr #2: Sensitivity (uV.)", {}, {}, asEntered, sensitivityGain, statement::kSensitivity},
    {"Sta #1: Ant Height (ft.)", {}, {}, asEntered, heightGain, statement::kStationOneHeight},
    {"Sta #1: Antenna Gain (dB.)", {}, {}, asEntered, asGain, 0},
    {"Sta #1: Coax Loss (Db.)", {}, {}, magnitude, asLoss, 0},
    {"Sta #2: Ant Height (ft.)", {}, {}, asEntered, heightGain, statement::kStationTwoHeight},
    {"Sta #2: Antenna Gain (dB.)", {}, {}, asEntered, asGain, 0},
    {"Sta #2: Coax Loss (dB.)", {}, {}, magnitude, asLoss, 0},
    {"Terrain: City, Suburban, or Rural (C/S/R) ? ", "Terrain (C/S/R) (dB.)", "CSR", nullptr,
     nullptr, 0},
    {"Surface: (Mountains, Average, or Flat (M/A/F) ? ", "Surface (M/A/F) (dB.)", "MAF", nullptr,
     nullptr, 0},
}};

const ParameterRow& rowFor(int i) {
  return kParameters.at(static_cast<std::size_t>(i - 1));
}
bool isLetterParameter(int i) {
  return !rowFor(i).letters.empty();
}

}  // namespace

ParameterTable::ParameterTable(TextScreen& screen, EntryField& field, Keyboard& keyboard)
    : screen_(screen), field_(field), keyboard_(keyboard) {}

std::string_view ParameterTable::promptOf(int i) {
  return rowFor(i).prompt;
}
std::string_view ParameterTable::shortLabelOf(int i) {
  return rowFor(i).shortLabel;
}
std::size_t ParameterTable::maxEntryLength(int i) {
  return isLetterParameter(i) ? kLetterLength : kNumberLength;
}

void ParameterTable::reset() {
  spec.fill(0.0f);
  gain.fill(0.0f);
  systemGain = 0.0f;
  logTen = 0.0f;
  currentParameter = 0;
  shownAnswer_.fill(std::nullopt);
}

void ParameterTable::clearRow(int i) {
  screen_.locate(rowOf(i), 1);
  static const std::string rowBlanks = TextScreen::blanks(kRowWidth);
  screen_.printText(rowBlanks);
  screen_.locate(rowOf(i), 1);
  screen_.printNumber(static_cast<float>(i));
  screen_.tab(kLabelColumn);
}

void ParameterTable::enterParameter(int i) {
  clearRow(i);
  screen_.printText(promptOf(i));
  const Entry entry = field_.readEntry({maxEntryLength(i), /*keepToRow=*/true});
  if (isLetterParameter(i)) {
    takeLetter(i, entry.text);
  } else {
    takeNumber(i, entry.value);
  }
  showGainAndTotal(i);
  // A letter prompt runs past column 39, so its field opened on the row below and wiped the part
  // of that row before the gain. When that row is an answered letter parameter, draw it again.
  if (isLetterParameter(i) && i < kCount && shownAnswer_[i + 1]) {
    drawLetterRow(i + 1);
    screen_.tab(kGainColumn);
    screen_.printPicture(gain[i + 1]);
  }
}

void ParameterTable::takeNumber(int i, float value) {
  const ParameterRow& row = rowFor(i);
  try {
    spec[i] = row.storedSpec(value);
    gain[i] = row.gainOf(spec[i], logTen);
  } catch (const NumericError& error) {
    reportErrorAndEnd(screen_, keyboard_, error.fault, row.statementNumber);
  }
}

void ParameterTable::takeLetter(int i, const std::string& answer) {
  const std::string_view letters = rowFor(i).letters;
  if (answer.size() == 1) {
    const std::size_t match = letters.find(answer[0]);
    if (match != std::string_view::npos) gain[i] = kLetterGains[match];
  }
  shownAnswer_[i] = answer;
  drawLetterRow(i);
}

void ParameterTable::drawLetterRow(int i) {
  screen_.locate(rowOf(i), 1);
  screen_.printNumber(static_cast<float>(i));
  screen_.tab(kLabelColumn);
  screen_.printText(shortLabelOf(i));
  screen_.tab(kSpecColumn);
  screen_.printText(*shownAnswer_[i], After::kZoneAdvance);
}

void ParameterTable::showGainAndTotal(int i) {
  systemGain = 0.0f;
  screen_.tab(kGainColumn);
  screen_.printPicture(gain[i]);
  try {
    for (int j = 1; j <= kCount; ++j) {
      systemGain = storeAsFloat(static_cast<long double>(systemGain) + gain[j]);
    }
  } catch (const NumericError& error) {
    reportErrorAndEnd(screen_, keyboard_, error.fault, statement::kSystemGain);
  }
}

}  // namespace skaldor
