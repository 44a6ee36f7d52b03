/*
 * Turns power, sensitivity and height into dB in long double, rounding the result in storeAsFloat.
 */
#include "model/link_gains.h"

#include "model/checked_arithmetic.h"

namespace skaldor {

float powerGain(float watts, float logTen) {
  return storeAsFloat(checkedLog(watts) * 10.0L / logTen);
}

float sensitivityGain(float microvolts, float logTen) {
  // The input is the divisor, so fewer microvolts score higher: 1.122 gives a ratio of about 10.
  return storeAsFloat(checkedLog(checkedDivide(kReferenceSensitivityUv, microvolts)) * 20.0L /
                      logTen);
}

float heightGain(float feet, float logTen) {
  return storeAsFloat(checkedLog(feet / static_cast<long double>(kReferenceHeightFt)) * 20.0L /
                      logTen);
}

}  // namespace skaldor
