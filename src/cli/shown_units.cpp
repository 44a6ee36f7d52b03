#include "cli/shown_units.h"

#include <vector>

#include "link/suggestion.h"
#include "link/usage_error.h"
#include "units/metric.h"

namespace skaldor::cli {

const std::array<ShownUnits, 2> kShownUnits = {{
    {"imperial", &kCalculatorUnits, [](Quantity, float value) { return value; }},
    {"metric", &kMetricUnits, metricFigure},
}};

const ShownUnits& shownUnitsNamed(std::string_view name) {
  for (const ShownUnits& units : kShownUnits) {
    if (units.name == name) return units;
  }
  const std::vector<std::string_view> names = {kShownUnits[0].name, kShownUnits[1].name};
  throw link::UsageError(link::ValueMistake{"units", std::string(name),
                                            "must be " + std::string(names[0]) + " or " +
                                                std::string(names[1]) +
                                                link::didYouMean(name, names)});
}

std::string shownUnitsHelp() {
  return std::string(kShownUnits[0].name) + " (the default: feet and miles) or " +
         std::string(kShownUnits[1].name) + " (metres and kilometres), for text output";
}

}  // namespace skaldor::cli
