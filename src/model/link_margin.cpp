#include "model/link_margin.h"

#include <limits>

#include "model/checked_arithmetic.h"
#include "model/float_order.h"
#include "model/numeric_error.h"
#include "model/range_model.h"

namespace skaldor {

GainNeeded gainNeededFor(float rangeFactor, const DistanceGoal& goal) {
  GainNeeded needed;
  if (reaches(RangeModel::kRangeFloorMiles, goal)) {
    needed.outcome = MarginOutcome::kWithinFloor;
    return needed;
  }
  const float miles = leastReachingMiles(goal);
  // Past the floor the range grows with the system gain, steadily even where it is rounded, so the
  // gains that reach `miles` are all those from the least one up. No gain of 0 or less reaches
  // past the floor.
  const auto reachesWith = [&](FloatKey key) {
    try {
      return RangeModel::resultsFor(rangeFactor, floatOf(key)).rangeMiles >= miles;
    } catch (const NumericError&) {
      return true;  // a range too far for a float
    }
  };
  // The range law solved for the gain, in long double: within a float or two of the answer. The
  // search takes the largest float of gain to reach without trying it, and it is tried only when
  // the search ends there (at a low frequency its range overflows, which costs far more than the
  // search).
  const long double guess = (static_cast<long double>(miles) - RangeModel::kOffsetMiles) *
                            RangeModel::kMilesDivisor / rangeFactor;
  const FloatKey start =
      guess < std::numeric_limits<float>::max() ? keyOf(static_cast<float>(guess)) : kLargestKey;
  const FloatKey least = leastHolding(reachesWith, 0, kLargestKey, start);
  if (least == kLargestKey && !reachesWith(kLargestKey)) {
    needed.outcome = MarginOutcome::kOutOfReach;
    return needed;
  }
  needed.gain = floatOf(least);
  return needed;
}

LinkMargin marginOf(float systemGain, const GainNeeded& needed) {
  LinkMargin margin;
  margin.outcome = needed.outcome;
  switch (needed.outcome) {
    case MarginOutcome::kMargin:
      margin.neededGain = needed.gain;
      // The difference of two floats keeps its sign when rounded, and is 0 only when they are
      // equal: the margin is at least 0 exactly when the link has the gain needed.
      margin.marginDb = storeAsFloat(static_cast<long double>(systemGain) - needed.gain);
      margin.reaches = systemGain >= needed.gain;
      break;
    case MarginOutcome::kWithinFloor:
      margin.reaches = true;
      break;
    case MarginOutcome::kOutOfReach:
      break;
  }
  return margin;
}

LinkMargin marginAt(float rangeFactor, float systemGain, const DistanceGoal& goal) {
  return marginOf(systemGain, gainNeededFor(rangeFactor, goal));
}

}  // namespace skaldor
