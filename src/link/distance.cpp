#include "link/distance.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "link/usage_error.h"
#include "model/checked_arithmetic.h"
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

// Each unit's value in miles, the exact fraction rounded once: a mile is 1.609344 km, 1609.344 m
// and 5280 ft exactly.
float milesAsGiven(const ExactDecimal& miles) {
  return nearest(miles);
}
float kilometresToMiles(const ExactDecimal& kilometres) {
  return nearest(kilometres.times(15625).dividedBy(25146));
}
float metresToMiles(const ExactDecimal& metres) {
  return nearest(metres.times(125).dividedBy(201168));
}
float feetToMiles(const ExactDecimal& feet) {
  return nearest(feet.dividedBy(5280));
}

// Stored miles in metres and feet, each the float nearest to the exact product: the product of a
// float's 24 bits and a factor below 2^21 is exact in long double, and a divisor below 2^14
// rounds as the exact quotient would (units/metric.cpp says why).
float metresOfMiles(float miles) {
  return storeAsFloat(static_cast<long double>(miles) * 201168 / 125);
}
float feetOfMiles(float miles) {
  return storeAsFloat(static_cast<long double>(miles) * 5280);
}

constexpr std::array kLengthUnits = {
    InputUnit{kCalculatorUnits[Quantity::kDistance].symbol, Quantity::kDistance, milesAsGiven},
    InputUnit{kMetricUnits[Quantity::kDistance].symbol, Quantity::kDistance, kilometresToMiles},
    InputUnit{"m", Quantity::kDistance, metresToMiles},
    InputUnit{"ft", Quantity::kDistance, feetToMiles},
};

// The conversion that meets a distance in its unit; nullptr for miles.
MilesConversion conversionTo(const InputUnit& unit) {
  if (&unit == &kLengthUnits[1]) return kilometresOf;
  if (&unit == &kLengthUnits[2]) return metresOfMiles;
  if (&unit == &kLengthUnits[3]) return feetOfMiles;
  return nullptr;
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
    throw UsageError(ValueMistake{std::string(name), text, reason});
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
  const InputUnit& unit = read.unit != nullptr ? *read.unit : kLengthUnits.front();
  if (!(read.number > 0.0f)) refuse("must be more than 0 " + std::string(unit.symbol));
  if (!(read.value > 0.0f)) refuse("too small for single precision in miles");
  Distance distance;
  distance.miles = read.value;
  distance.unit = unit.symbol;
  distance.given = read.number;
  distance.goal = {read.number, conversionTo(unit)};
  try {
    distance.kilometres =
        distance.goal.fromMiles == kilometresOf ? read.number : kilometresOf(read.value);
  } catch (const NumericError&) {
    refuse("it is too large for single precision in km (3.4E+38 or more)");
  }
  return distance;
}

Distance distanceInMiles(float miles) {
  Distance distance;
  distance.miles = miles;
  distance.kilometres = kilometresOf(miles);
  distance.unit = kCalculatorUnits[Quantity::kDistance].symbol;
  distance.given = miles;
  distance.goal = {miles, nullptr};
  return distance;
}

}  // namespace skaldor::link
