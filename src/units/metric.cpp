#include "units/metric.h"

#include <cstdint>

#include "model/checked_arithmetic.h"

namespace skaldor {
namespace {

// value x numerator / denominator, rounded once to the nearest float. The product of a float's
// 24-bit significand and a numerator below 2^21 is exact in long double's 64 bits, so only the
// division rounds. That rounding cannot carry the quotient onto a point halfway between two
// floats unless it lies there exactly: a quotient n / d with d below 2^14 that is not such a point
// lies at least 2^-39 of its size from one, far more than long double's half step of 2^-64. So
// rounding the long double to float rounds the exact quotient. Throws NumericError(kOverflow)
// when the result is too large for a float.
float scaled(float value, std::uint32_t numerator, std::uint32_t denominator) {
  const long double product = static_cast<long double>(value) * numerator;
  return storeAsFloat(product / denominator);
}

// 1.609344 km to the mile = 25146 / 15625.
constexpr std::uint32_t kKilometresPerMileNumerator = 25146;
constexpr std::uint32_t kKilometresPerMileDenominator = 15625;

}  // namespace

float metresOf(float feet) {
  return scaled(feet, 381, 1250);  // 0.3048 = 381 / 1250
}

float kilometresOf(float miles) {
  return scaled(miles, kKilometresPerMileNumerator, kKilometresPerMileDenominator);
}

double wideKilometresOf(float miles) {
  return static_cast<double>(static_cast<long double>(miles) * kKilometresPerMileNumerator /
                             kKilometresPerMileDenominator);
}

float metricFigure(Quantity quantity, float calculatorValue) {
  switch (quantity) {
    case Quantity::kHeight:
      return metresOf(calculatorValue);
    case Quantity::kDistance:
      return kilometresOf(calculatorValue);
    default:
      return calculatorValue;
  }
}

}  // namespace skaldor
