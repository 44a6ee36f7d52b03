#pragma once
// The units text output shows its figures in, by --units, one row each: the parser, its help and
// the completion take the names from here. CSV and JSON always carry the calculator's units, and
// the range in kilometres beside its miles.

#include <array>
#include <string>
#include <string_view>

#include "model/units.h"

namespace skaldor::cli {

struct ShownUnits {
  std::string_view name;  // as --units takes it
  const UnitSystem* system;
  // A figure kept in the calculator's unit of its quantity, in this system's unit. Throws
  // NumericError(kOverflow) when it is too large for a float.
  float (*figure)(Quantity quantity, float calculatorValue);
};

// The first is the default: the calculator's own.
extern const std::array<ShownUnits, 2> kShownUnits;

// The units of that name. Throws UsageError naming the ones there are.
const ShownUnits& shownUnitsNamed(std::string_view name);
// The help of --units.
std::string shownUnitsHelp();

}  // namespace skaldor::cli
