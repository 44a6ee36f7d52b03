#include "model/range_solver.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "model/link_parameters.h"
#include "model/numeric_error.h"
#include "model/range_model.h"

namespace skaldor {
namespace {

// Floats in their order as whole numbers: 0 is zero, 1 the smallest positive float, and each
// step the next float; negative floats mirror the positive ones. Bisection on these keys halves
// the count of floats left, not the span of values.
using Key = std::int64_t;

Key keyOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const Key magnitude = bits & 0x7FFFFFFFU;
  return (bits & 0x80000000U) != 0 ? -magnitude : magnitude;
}

float floatOf(Key key) {
  const auto bits = static_cast<std::uint32_t>(key < 0 ? -key : key) | (key < 0 ? 0x80000000U : 0U);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

const Key kLargest = keyOf(std::numeric_limits<float>::max());

// The range of a link as one parameter takes a value; nullopt where the arithmetic fails.
class LinkRange {
 public:
  LinkRange(int number, float frequencyMhz, const LinkGains& gain)
      : number_(number), frequencyMhz_(frequencyMhz), gain_(gain), logTen_(storedLogTen()) {
    if (number_ == 0) {
      systemGain_ = systemGainOf(gain_);
    } else {
      factor_ = RangeModel::rangeFactorAt(frequencyMhz_);
    }
  }

  float at(float value) {
    if (number_ == 0) {
      return RangeModel::resultsFor(RangeModel::rangeFactorAt(value), systemGain_).rangeMiles;
    }
    const auto slot = static_cast<std::size_t>(number_);
    gain_[slot] = gainOf(number_, normaliseEntry(number_, value), logTen_);
    return RangeModel::resultsFor(factor_, systemGainOf(gain_)).rangeMiles;
  }

  std::optional<float> tryAt(Key key) {
    try {
      return at(floatOf(key));
    } catch (const NumericError&) {
      return std::nullopt;
    }
  }

 private:
  int number_;
  float frequencyMhz_;
  LinkGains gain_;
  float logTen_;
  float systemGain_ = 0.0f;
  float factor_ = 0.0f;
};

// The values a parameter can take, as keys: a positive frequency, power, sensitivity or height;
// a coax loss's magnitude, since a loss of -2 is the loss of 2; an antenna gain of any size.
struct Domain {
  Key low;
  Key high;
};

Domain domainOf(int number) {
  if (number == 0) return {1, kLargest};
  if (normaliseEntry(number, -1.0f) == 1.0f) return {0, kLargest};
  try {
    gainOf(number, normaliseEntry(number, -1.0f), storedLogTen());
  } catch (const NumericError&) {
    return {1, kLargest};  // no logarithm for 0 or less
  }
  return {-kLargest, kLargest};
}

// Of keys `good` (which computes) and `bad` (which does not), the last towards `bad` that
// computes: the arithmetic fails only for values far out at one end, such as an antenna gain so
// large that the range is past the largest float.
Key lastComputing(LinkRange& range, Key good, Key bad) {
  while (good - bad > 1 || bad - good > 1) {
    const Key middle = good + (bad - good) / 2;
    (range.tryAt(middle) ? good : bad) = middle;
  }
  return good;
}

}  // namespace

RangeSolution solveForRange(int number, float frequencyMhz, const LinkGains& gain,
                            float targetMiles) {
  LinkRange range(number, frequencyMhz, gain);
  Domain domain = domainOf(number);
  const Key one = keyOf(1.0f);  // a value every parameter can take
  range.at(1.0f);               // throws when nothing computes
  if (!range.tryAt(domain.low)) domain.low = lastComputing(range, one, domain.low);
  if (!range.tryAt(domain.high)) domain.high = lastComputing(range, one, domain.high);

  RangeSolution solution;
  solution.moreGivesMore = *range.tryAt(domain.low) <= *range.tryAt(domain.high);
  Key reaching = solution.moreGivesMore ? domain.high : domain.low;
  Key failing = solution.moreGivesMore ? domain.low : domain.high;
  const auto reaches = [&](Key key) {
    const std::optional<float> miles = range.tryAt(key);
    return miles && *miles >= targetMiles;
  };
  if (!reaches(reaching)) {
    solution.outcome = SolveOutcome::kNeverReached;
    solution.value = floatOf(reaching);
    return solution;
  }
  if (reaches(failing)) {
    solution.outcome = SolveOutcome::kAlwaysReached;
    solution.value = floatOf(failing);
    return solution;
  }
  while (reaching - failing > 1 || failing - reaching > 1) {
    const Key middle = failing + (reaching - failing) / 2;
    (reaches(middle) ? reaching : failing) = middle;
  }
  solution.value = floatOf(reaching);
  solution.shortValue = floatOf(failing);
  return solution;
}

}  // namespace skaldor
