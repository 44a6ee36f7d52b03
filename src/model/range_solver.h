#pragma once
// The inverse question: the value of one numeric parameter at which a link just reaches a range.
// The range grows or shrinks steadily with each parameter, so the boundary is found by bisection
// over the ordered float values themselves, and is exact to the last bit.

#include "model/distance_goal.h"
#include "model/parameter_table.h"

namespace skaldor {

enum class SolveOutcome {
  kFound,
  kNeverReached,   // no finite value of the parameter gives the range
  kAlwaysReached,  // every value does (the range never falls below its floor of 0.2 miles)
};

struct RangeSolution {
  SolveOutcome outcome = SolveOutcome::kFound;
  // kFound: the least value that reaches the range when more of the parameter gives more range
  // (power, height, antenna gain), the greatest when it gives less (sensitivity, coax loss,
  // frequency); a coax loss as the magnitude it is kept as. kNeverReached: the value that gives
  // the most range, which falls short; kAlwaysReached: the one that gives the least, which still
  // reaches it.
  float value = 0.0f;
  // kFound: the float next to `value` on the side that does not reach the range.
  float shortValue = 0.0f;
  bool moreGivesMore = true;  // true when the answer is the least value, false for the greatest
  // kNeverReached, kAlwaysReached: the range of `value` in miles.
  float valueMiles = 0.0f;
  // kNeverReached, kAlwaysReached: true when `value` is the last value whose figures single
  // precision can work out, short of the end of the parameter's values.
  bool valueAtArithmeticLimit = false;
  // True when some values of the parameter give no figures at all: past them the gains or the
  // range are too large for single precision.
  bool someValuesFail = false;
};

// `number` is 0 for the frequency or a numeric parameter 1 to 8; `gain` holds the link's gains,
// and the solved parameter's own slot is ignored. The range of a value is the one the screen
// shows for that value typed as the entry: kept, turned into its gain, summed and put through the
// range law, each step rounded to a float as the screen rounds it. Throws NumericError when the
// link cannot be worked out for any value of the parameter (its other gains overflow the sum).
RangeSolution solveForRange(int number, float frequencyMhz, const LinkGains& gain,
                            const DistanceGoal& goal);

// For a range in miles.
inline RangeSolution solveForRange(int number, float frequencyMhz, const LinkGains& gain,
                                   float targetMiles) {
  return solveForRange(number, frequencyMhz, gain, DistanceGoal{targetMiles});
}

}  // namespace skaldor
