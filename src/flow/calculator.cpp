/*
 * Asks for a frequency, fills a table of parameters row by row, then shows the range and system
 * gain and lets one parameter at a time be entered again. run() repeats start() and alterLoop()
 * until an exception leaves it. The table and the running statement number are shared by reference
 * with rows_, so entries made there feed the results here. Each step that may raise a numeric
 * error sets that number first, because the report in run() is built from it.
 */
#include "flow/calculator.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "console/calculator_layout.h"
#include "flow/error_report.h"
#include "model/link_parameters.h"
#include "model/numeric_error.h"
#include "model/units.h"

namespace skaldor {
namespace {

// The program's identification: its module and version. The title shows the version, from the
// identification's first hyphen on.
const std::string kIdentification = std::string(kModuleName) + " - v. 3.041 - 1/9/94";
constexpr std::string_view kCredit = "   by: skaldor contributors";

constexpr std::string_view kFrequencyPrompt = "Frequency (MHz., else Quit) = ";
constexpr std::string_view kAlterPrompt = "Alter parameter No., F=Freq. or Q=Quit ";

std::string_view versionText() {
  return std::string_view(kIdentification).substr(kIdentification.find('-'));
}

}  // namespace

// rows_ is built from field_, table_ and running_, so the class must keep declaring it after them.
Calculator::Calculator(TextScreen& screen, Keyboard& keyboard)
    : screen_(screen),
      keyboard_(keyboard),
      field_(screen, keyboard),
      rows_(screen, field_, table_, running_) {}

void Calculator::run() {
  try {
    for (;;) {
      start();
      alterLoop();
    }
  } catch (const NumericError& error) {
    // The one place a numeric error is reported: whatever raised it, the statement that was
    // running names it.
    reportErrorAndEnd(screen_, keyboard_, error.fault, running_.number);
  }
}

// The answer is kept both as text, for the letter commands, and as a number; callers pick the one
// they need.
void Calculator::readAnswer() {
  running_.number = statement::kEntryConversion;
  Entry entry = field_.readEntry();
  entryText_ = std::move(entry.text);
  entryValue_ = entry.value;
}

void Calculator::start() {
  table_.reset();
  rows_.reset();
  frequencyMhz_ = 0.0f;
  entryText_.clear();
  entryValue_ = 0.0f;
  range_ = RangeResult{};

  screen_.clearScreen();
  table_.logTen = storedLogTen();

  screen_.printText("SKALDOR ");
  screen_.printText(versionText());
  screen_.printText(kCredit, After::kLineEnd);
  screen_.printText("", After::kLineEnd);

  screen_.printText(kFrequencyPrompt);
  readAnswer();
  frequencyMhz_ = entryValue_;
  screen_.lineEnd();
  screen_.lineEnd();
  // Zero or a negative frequency quits. endProgram() throws ProgramEnd, which the handler in run()
  // lets through to the caller.
  if (frequencyMhz_ <= 0.0f) endProgram();

  screen_.printText(layout::kParameterTitle);
  screen_.tab(layout::kSpecTitleColumn);
  screen_.printText(layout::kSpecTitle);
  screen_.tab(layout::kGainColumn);
  screen_.printText(figureLabel(Figure::kGainLoss), After::kLineEnd);
  screen_.printText("", After::kLineEnd);

  for (table_.currentParameter = 1; table_.currentParameter <= kParameterCount;
       ++table_.currentParameter) {
    rows_.enterParameter(table_.currentParameter);
  }
}

// Re-entering a parameter also sums the system gain again, so the next pass has only the range
// left to compute.
void Calculator::alterLoop() {
  for (;;) {
    showResults();
    const int k = askAlterChoice();
    if (k == 0) return;
    table_.currentParameter = k;
    rows_.enterParameter(k);  // its clearRow blanks the row first
  }
}

void Calculator::showResults() {
  screen_.locate(layout::kResultsRow, 1);
  for (int row = 0; row < layout::kClearedResultsRows; ++row) {
    screen_.printBlanks(TextScreen::kColumns, After::kLineEnd);
  }
  // Placed before the computation because an error report begins with a line end from here, which
  // puts it on the row below.
  screen_.locate(layout::kRangeRow, layout::kRangeColumn);
  running_.number = statement::kRangeLaw;
  range_ = rangeModel_.computeRangeReusingFactor(frequencyMhz_, table_.systemGain);

  screen_.locate(layout::kRangeRow, layout::kRangeColumn);
  screen_.printText(resultLabels_.range);
  screen_.printPicture(range_.rangeMiles);
  screen_.tab(layout::kSystemGainColumn);
  screen_.printText(resultLabels_.systemGain);
  screen_.printPicture(table_.systemGain, After::kLineEnd);

  if (layout::showsAdditionalGain(range_.additionalGain)) {
    screen_.locate(layout::kAdditionalGainRow, layout::kAdditionalGainColumn);
    screen_.printText(resultLabels_.additionalGain);
    screen_.printPicture(range_.additionalGain, After::kLineEnd);
  }
}

int Calculator::askAlterChoice() {
  for (;;) {
    screen_.locate(layout::kAlterPromptRow, 1);
    screen_.printText(kAlterPrompt);
    readAnswer();
    if (entryText_ == "F") return 0;
    if (entryText_ == "Q") endProgram();
    const float v = entryValue_;
    // The limits are tested before rounding, so 0.6 is asked again although it would round to 1,
    // and the rounded result stays within the table.
    if (v < 1.0f || v > static_cast<float>(kParameterCount)) continue;
    // Halves go to the even neighbour: 2.5 is parameter 2, 3.5 parameter 4.
    return static_cast<int>(std::nearbyint(v));
  }
}

}  // namespace skaldor
