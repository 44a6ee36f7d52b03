#pragma once
// Where the calculator's screen puts each thing: the header, the parameter rows and the results
// rows, their columns and the labels of their figures. The screen program draws this layout and
// the command line's text report lays its lines out by it, so that the two show the same.

#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "model/link_parameters.h"
#include "model/units.h"

namespace skaldor::layout {

// The header above the parameter rows, on one row: the title at column 1, "Spec." at 38, one
// column left of the entries below it, and figureLabel(Figure::kGainLoss) at the gain column.
inline constexpr std::string_view kParameterTitle = "No. System Parameter";
inline constexpr std::string_view kSpecTitle = "Spec.";
inline constexpr int kSpecTitleColumn = 38;

// The parameter rows, one per parameter: its number at column 1, its label at 5, its entry as
// typed at 39, where the entry field opens, and its gain at 49.
inline constexpr int kFirstParameterRow = 7;
constexpr int rowOf(int parameter) {
  return kFirstParameterRow - 1 + parameter;
}
inline constexpr int kLabelColumn = 5;
inline constexpr int kSpecColumn = 39;
inline constexpr int kGainColumn = 49;
inline constexpr int kSpecWidth = kGainColumn - kSpecColumn;
inline constexpr int kParameterRowWidth = 78;  // blanked for an entry: columns 79 and 80 stay

// The results rows under the parameter rows: an empty row, the range with the system gain, the
// additional gain, and the alter prompt, whose field opens on the row below. The first four are
// cleared each time the results are drawn.
inline constexpr int kResultsRow = rowOf(kParameterCount) + 1;
inline constexpr int kRangeRow = kResultsRow + 1;
inline constexpr int kAdditionalGainRow = kRangeRow + 1;
inline constexpr int kAlterPromptRow = kAdditionalGainRow + 1;
inline constexpr int kClearedResultsRows = kAlterPromptRow - kResultsRow + 1;
static_assert(kAlterPromptRow + 1 <= TextScreen::kRows, "the alter field needs its row");
inline constexpr int kRangeColumn = 1;
inline constexpr int kSystemGainColumn = 33;
inline constexpr int kAdditionalGainColumn = 25;

// The additional gain is shown only when it is 0 or more: a link with margin needs none.
constexpr bool showsAdditionalGain(float additionalGain) {
  return additionalGain >= 0.0f;
}

// What comes between a result's label and its picture.
inline constexpr std::string_view kEquals = " = ";

// The labels of the results rows in a unit system, each ending in kEquals: "Range (mi.) = ".
struct ResultLabels {
  explicit ResultLabels(const UnitSystem& units = kCalculatorUnits);
  std::string range;
  std::string systemGain;
  std::string additionalGain;
};

}  // namespace skaldor::layout
