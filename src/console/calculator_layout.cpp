/*
 * Builds the three result labels from a unit system, once per ResultLabels.
 */
#include "console/calculator_layout.h"

namespace skaldor::layout {
namespace {

std::string equalsAfter(Figure figure, const UnitSystem& units) {
  // A std::string_view has to become a std::string before + joins it.
  return figureLabel(figure, units) + std::string(kEquals);
}

}  // namespace

ResultLabels::ResultLabels(const UnitSystem& units)
    : range(equalsAfter(Figure::kRange, units)),
      systemGain(equalsAfter(Figure::kSystemGain, units)),
      additionalGain(equalsAfter(Figure::kAdditionalGain, units)) {}

}  // namespace skaldor::layout
