#include "link/distance.h"

#include <array>
#include <cmath>

#include "link/usage_error.h"
#include "model/numeric_error.h"
#include "model/units.h"
#include "units/exact_decimal.h"
#include "units/input_units.h"
#include "units/metric.h"
#include "units/unit_value.h"

namespace skaldor::link {
namespace {

float nearest(const ExactDecimal& value) {
  const float rounded = value.nearestFloat();
  if (std::isinf(rounded)) throw NumericError(NumericFault::kOverflow);
  return rounded;
}

float asGiven(const ExactDecimal& value) {
  return nearest(value);
}
// Metres as kilometres, feet as miles: exact fractions, rounded once.
float metresToKilometres(const ExactDecimal& metres) {
  return nearest(metres.dividedBy(1000));
}
float feetToMiles(const ExactDecimal& feet) {
  return nearest(feet.dividedBy(5280));
}

// The lengths a distance may be given in. Each gives its value in the unit it is kept in: miles
// for mi and ft, kilometres for km and m.
constexpr std::array kLengthUnits = {
    InputUnit{kCalculatorUnits[Quantity::kDistance].symbol, Quantity::kDistance, asGiven},
    InputUnit{"km", Quantity::kDistance, asGiven},
    InputUnit{"m", Quantity::kDistance, metresToKilometres},
    InputUnit{"ft", Quantity::kDistance, feetToMiles},
};

bool isMetric(const InputUnit* unit) {
  return unit != nullptr && (unit->symbol == "km" || unit->symbol == "m");
}

// A kilometre is 15625 / 25146 mile exactly: the float nearest to that fraction of a float.
float milesOfKilometres(float kilometres) {
  const ExactDecimal miles = ExactDecimal::exactlyOf(kilometres).times(15625).dividedBy(25146);
  return nearest(miles);
}

}  // namespace

std::string distanceUnits() {
  std::string list;
  for (std::size_t i = 0; i < kLengthUnits.size(); ++i) {
    if (i > 0) list += i + 1 < kLengthUnits.size() ? ", " : " or ";
    list += kLengthUnits[i].symbol;
  }
  return list;
}

Distance readDistance(std::string_view name, const std::string& text) {
  const auto refuse = [&](const std::string& reason) {
    throw UsageError(optionAndValue(name, text) + ": " + reason);
  };
  ValueWithUnit read;
  try {
    read = readValueWithUnit(text, kLengthUnits);
  } catch (const UnitError& error) {
    if (error.problem == UnitProblem::kForeignUnit) {
      refuse(error.unit + " is not a unit of length (" + distanceUnits() + ")");
    }
    refuse("not a number");
  } catch (const NumericError& error) {
    refuse(error.fault == NumericFault::kOverflow
               ? "it is too large for single precision (3.4E+38 or more)"
               : "misplaced type mark");
  }
  if (!(read.value > 0.0f)) refuse("must be more than 0 " + std::string(kCalculatorUnits[Quantity::kDistance].symbol));
  Distance distance;
  try {
    if (isMetric(read.unit)) {
      distance.metric = true;
      distance.kilometres = read.value;
      distance.miles = milesOfKilometres(read.value);
    } else {
      distance = distanceInMiles(read.value);
    }
  } catch (const NumericError&) {
    refuse("it is too large for single precision in km (3.4E+38 or more)");
  }
  if (!(distance.miles > 0.0f)) refuse("too small for single precision in miles");
  return distance;
}

Distance distanceInMiles(float miles) {
  return {miles, kilometresOf(miles), false};
}

}  // namespace skaldor::link
