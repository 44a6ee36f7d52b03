#include "model/range_solver.h"

#include <optional>

#include "model/float_order.h"
#include "model/link_parameters.h"
#include "model/numeric_error.h"
#include "model/range_model.h"

namespace skaldor {
namespace {

using Key = FloatKey;

// The range of a link as one parameter takes a value; nullopt where the arithmetic fails.
class LinkRange {
 public:
  LinkRange(int number, float frequencyMhz, const LinkGains& gain)
      : number_(number), gain_(gain), logTen_(storedLogTen()) {
    if (number_ == 0) {
      systemGain_ = systemGainOf(gain_);  // the same for every frequency
    } else {
      factor_ = RangeModel::rangeFactorAt(frequencyMhz);
      gainRises_ = gainAt(2.0f) > gainAt(1.0f);
    }
  }

  // Whether more of the parameter gives more range: a higher frequency gives less, and a
  // parameter gives more as its gain grows. Whatever the link, even one that reaches only the
  // floor for every value.
  bool moreGivesMore() const { return number_ != 0 && gainRises_; }

  float at(float value) {
    if (number_ == 0) {
      return RangeModel::resultsFor(RangeModel::rangeFactorAt(value), systemGain_).rangeMiles;
    }
    gain_[slot()] = gainAt(value);
    return RangeModel::resultsFor(factor_, systemGainOf(gain_)).rangeMiles;
  }

  std::optional<float> tryAt(Key key) {
    try {
      return at(floatOf(key));
    } catch (const NumericError&) {
      return std::nullopt;
    }
  }

  // For a value whose figures cannot be worked out: -1 when it is too small for them (a larger
  // value may do), 1 when it is too large. The arithmetic fails one way at one end and the other
  // way at the other, so these sides steer a search for the values that do compute.
  int failureSide(Key key) {
    // Only the factor changes with the frequency, and the range law overflows only for a large
    // factor, that of a low frequency.
    if (number_ == 0) return -1;
    gain_[slot()] = gainAt(floatOf(key));
    int side = systemGainOverflow(gain_);
    // The sum is a float, so the range law overflowed: its miles are too many, or too far below
    // zero, on the side of the system gain's sign.
    if (side == 0) side = systemGainOf(gain_) > 0 ? 1 : -1;
    return gainRises_ ? side : -side;
  }

 private:
  std::size_t slot() const { return static_cast<std::size_t>(number_); }
  float gainAt(float value) const {
    return gainOf(number_, normaliseEntry(number_, value), logTen_);
  }

  int number_;
  LinkGains gain_;
  float logTen_;
  float systemGain_ = 0.0f;
  float factor_ = 0.0f;
  bool gainRises_ = true;
};

// The values a parameter can take, as keys: a positive frequency, power, sensitivity or height;
// a coax loss's magnitude, since a loss of -2 is the loss of 2; an antenna gain of any size.
struct Domain {
  Key low;
  Key high;
};

Domain domainOf(int number) {
  if (number == 0) return {1, kLargestKey};
  if (normaliseEntry(number, -1.0f) == 1.0f) return {0, kLargestKey};
  try {
    gainOf(number, normaliseEntry(number, -1.0f), storedLogTen());
  } catch (const NumericError&) {
    return {1, kLargestKey};  // no logarithm for 0 or less
  }
  return {-kLargestKey, kLargestKey};
}

// A value whose figures can be worked out. Those values lie together between the ones too small
// and the ones too large, and may be few: large antenna gains leave only a narrow band of coax
// losses that bring the sum back within a float. Throws NumericError when there is none.
Key computingKey(LinkRange& range, Domain domain) {
  const Key one = keyOf(1.0f);  // a value every parameter can take, and most links compute with
  for (const Key key : {one, domain.low, domain.high}) {
    if (range.tryAt(key)) return key;
  }
  if (range.failureSide(domain.low) > 0 || range.failureSide(domain.high) < 0) {
    throw NumericError(NumericFault::kOverflow);  // every value fails the same way
  }
  Key low = domain.low;
  Key high = domain.high;
  (range.failureSide(one) < 0 ? low : high) = one;
  while (high - low > 1) {
    const Key middle = low + (high - low) / 2;
    if (range.tryAt(middle)) return middle;
    (range.failureSide(middle) < 0 ? low : high) = middle;
  }
  throw NumericError(NumericFault::kOverflow);
}

// Of keys `good` (which computes) and `bad` (which does not), the last towards `bad` that
// computes.
Key lastComputing(LinkRange& range, Key good, Key bad) {
  return nextToBoundary([&](Key key) { return range.tryAt(key).has_value(); }, good, bad);
}

}  // namespace

RangeSolution solveForRange(int number, float frequencyMhz, const LinkGains& gain,
                            const DistanceGoal& goal) {
  const float targetMiles = leastReachingMiles(goal);
  LinkRange range(number, frequencyMhz, gain);  // throws when nothing computes
  Domain domain = domainOf(number);
  const Key computing = computingKey(range, domain);
  const bool lowFails = !range.tryAt(domain.low);
  const bool highFails = !range.tryAt(domain.high);
  if (lowFails) domain.low = lastComputing(range, computing, domain.low);
  if (highFails) domain.high = lastComputing(range, computing, domain.high);

  RangeSolution solution;
  solution.moreGivesMore = range.moreGivesMore();
  solution.someValuesFail = lowFails || highFails;
  Key reaching = solution.moreGivesMore ? domain.high : domain.low;
  Key failing = solution.moreGivesMore ? domain.low : domain.high;
  const auto reaches = [&](Key key) {
    const std::optional<float> miles = range.tryAt(key);
    return miles && *miles >= targetMiles;
  };
  const auto end = [&](SolveOutcome outcome, Key key, bool atLimit) {
    solution.outcome = outcome;
    solution.value = floatOf(key);
    solution.valueMiles = *range.tryAt(key);
    solution.valueAtArithmeticLimit = atLimit;
    return solution;
  };
  if (!reaches(reaching)) {
    return end(SolveOutcome::kNeverReached, reaching,
               solution.moreGivesMore ? highFails : lowFails);
  }
  if (reaches(failing)) {
    return end(SolveOutcome::kAlwaysReached, failing,
               solution.moreGivesMore ? lowFails : highFails);
  }
  solution.value = floatOf(nextToBoundary(reaches, reaching, failing));
  solution.shortValue = floatOf(keyOf(solution.value) + (solution.moreGivesMore ? -1 : 1));
  return solution;
}

}  // namespace skaldor
