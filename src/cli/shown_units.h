#pragma once
// The units text output shows its figures in, by --units, one row each: the parser, its help and
// the completions take the names from here. CSV and JSON always carry the calculator's units, and
// the range in kilometres beside its miles.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/units.h"

namespace skaldor::cli {

// The option that names the units.
inline constexpr std::string_view kUnitsOption = "units";

struct ShownUnits {
  std::string_view name;  // as --units takes it
  const UnitSystem* system;
  // A figure kept in the calculator's unit of its quantity, in this system's unit. Throws
  // NumericError(kOverflow) when it is too large for a float.
  float (*figure)(Quantity quantity, float calculatorValue);
};

// Every choice; the first is the default: the calculator's own.
std::span<const ShownUnits> shownUnitsChoices();

// The units of that name. Throws UsageError naming the ones there are.
const ShownUnits& shownUnitsNamed(std::string_view name);
// The names --units takes.
std::vector<std::string_view> shownUnitsNames();
// The help of --units: each name, with the units of heights and ranges it shows.
std::string shownUnitsHelp();

}  // namespace skaldor::cli
