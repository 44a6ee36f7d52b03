#include "model/distance_goal.h"

#include <limits>

#include "model/float_order.h"
#include "model/numeric_error.h"

namespace skaldor {

bool reaches(float miles, const DistanceGoal& goal) {
  if (goal.fromMiles == nullptr) return miles >= goal.distance;
  try {
    return goal.fromMiles(miles) >= goal.distance;
  } catch (const NumericError&) {
    return miles > 0.0f;  // too far to convert: farther than any distance
  }
}

float leastReachingMiles(const DistanceGoal& goal) {
  if (goal.fromMiles == nullptr) return goal.distance;
  if (reaches(0.0f, goal)) return 0.0f;
  // A conversion is a scale, so the distance over the scale of one mile lands within a few floats
  // of the answer; the search takes it from there, whatever the rounding. It takes the largest
  // float to reach without trying it, which is tried only when the search ends there: converting
  // it usually overflows, and an overflow costs far more than the search.
  constexpr float kLargest = std::numeric_limits<float>::max();
  const auto guess = static_cast<long double>(goal.distance) / goal.fromMiles(1.0f);
  const FloatKey start = guess < kLargest ? keyOf(static_cast<float>(guess)) : kLargestKey;
  const float least = floatOf(leastHolding(
      [&](FloatKey key) { return reaches(floatOf(key), goal); }, 0, kLargestKey, start));
  if (least == kLargest && !reaches(kLargest, goal)) return std::numeric_limits<float>::infinity();
  return least;
}

}  // namespace skaldor
