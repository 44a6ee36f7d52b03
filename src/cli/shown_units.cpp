#include "cli/shown_units.h"

#include "cli/usage_error.h"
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
  throw UsageError("--units " + std::string(name) + ": must be " +
                   std::string(kShownUnits[0].name) + " or " + std::string(kShownUnits[1].name));
}

std::string shownUnitsHelp() {
  return std::string(kShownUnits[0].name) + " (the default: feet and miles) or " +
         std::string(kShownUnits[1].name) + " (metres and kilometres), for text output";
}

}  // namespace skaldor::cli
