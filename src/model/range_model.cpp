/*
 * Turns a frequency into a range factor, and that factor with a system gain into miles and missing
 * dB. Sums are formed in long double and rounded by storeAsFloat.
 */
#include "model/range_model.h"

#include <cmath>

#include "model/checked_arithmetic.h"

namespace skaldor {

float RangeModel::rangeFactorAt(float frequencyMhz) {
  using std::log;
  using std::pow;
  using std::sqrt;
  // The base is sqrt(2) and the exponent the base-3 logarithm of the frequency ratio, never the
  // other way round.
  const long double exponent = log(kReferenceMhz / static_cast<long double>(frequencyMhz)) /
                               log(static_cast<long double>(kStepRatio));
  // At 150 MHz the exponent is 0 and the factor 1; at 50 MHz they are 1 and about 1.414.
  return storeAsFloat(pow(sqrt(static_cast<long double>(kRangeBase)), exponent));
}

RangeResult RangeModel::resultsFor(float rangeFactor, float systemGain) {
  RangeResult result;
  result.rangeFactor = rangeFactor;
  // With factor 1 and 50 dB this is 25 - 15 = 10 miles, and the additional gain is 30 - 50 = -20
  // dB.
  result.rangeMiles = storeAsFloat(
      static_cast<long double>(systemGain) * rangeFactor / kMilesDivisor + kOffsetMiles);
  result.additionalGain =
      storeAsFloat(kThresholdDb / static_cast<long double>(rangeFactor) - systemGain);
  if (result.rangeMiles < kRangeFloorMiles) result.rangeMiles = kRangeFloorMiles;
  return result;
}

RangeResult RangeModel::computeRangeReusingFactor(float frequencyMhz, float systemGain) {
  if (!haveFactor_ || factorFrequency_ != frequencyMhz) {
    factor_ = rangeFactorAt(frequencyMhz);
    factorFrequency_ = frequencyMhz;
    haveFactor_ = true;
  }
  return resultsFor(factor_, systemGain);
}

}  // namespace skaldor
