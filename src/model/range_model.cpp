#include "model/range_model.h"

#include <cmath>

#include "model/checked_arithmetic.h"

namespace skaldor {

RangeResult RangeModel::computeRange(float frequencyMhz, float systemGain) {
  using std::log;
  using std::pow;
  using std::sqrt;
  RangeResult result;
  // The base is sqrt(2) and the exponent the base-3 logarithm of the frequency ratio, never the
  // other way round.
  const long double exponent = log(kReferenceMhz / static_cast<long double>(frequencyMhz)) /
                               log(static_cast<long double>(kStepRatio));
  result.rangeFactor = storeAsFloat(pow(sqrt(static_cast<long double>(kRangeBase)), exponent));
  result.rangeMiles = storeAsFloat(
      static_cast<long double>(systemGain) * result.rangeFactor / kMilesDivisor + kOffsetMiles);
  result.additionalGain =
      storeAsFloat(kThresholdDb / static_cast<long double>(result.rangeFactor) - systemGain);
  if (result.rangeMiles < kRangeFloorMiles) result.rangeMiles = kRangeFloorMiles;
  return result;
}

}  // namespace skaldor
