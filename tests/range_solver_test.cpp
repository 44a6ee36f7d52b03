// The value that just reaches a range, for every numeric parameter of a table of links: the
// answer reaches the range, the float one step short of it does not, and the targets that no
// value or every value reaches are told apart, each with the value at the right end. Links whose
// figures can be worked out only for a few values, and ranges in km met in km.

#include "model/range_solver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "model/link_parameters.h"
#include "model/numeric_error.h"
#include "model/range_model.h"
#include "units/metric.h"

namespace skaldor {
namespace {

// Frequency and parameters 1 to 8 as typed, and the two letter gains.
struct TestLink {
  std::array<float, 9> value;
  float terrainGain, surfaceGain;
};

constexpr TestLink kLinks[] = {
    {{146, 25, 0.3f, 50, 3, 2, 20, 0, 1}, -3, -3},       // the example link, 19.1 miles
    {{150, 1, 11.22f, 6.25f, 0, 0, 6.25f, 0, 0}, 0, 0},  // no margin: the floor of 0.2 miles
    {{450, 0.5f, 0.15f, 200, 12.25f, 0.35f, 30, 9.5f, 1.5f}, -3, 0},
    {{50, 100000, 0.001f, 1000, 999.95f, 0, 1000, 9999, 0}, 0, -3},  // thousands of miles
    {{0.001f, 2, 1, 10, -20, 5, 10, 0, 3}, -6, -6},
    {{146, 5, 0.5f, 10, 0, 1, 10, 0, 1}, -6, -6},  // a weak link, 0.2 miles
};

LinkGains gainsOf(const TestLink& link) {
  LinkGains gain{};
  for (int i = 1; i <= 8; ++i) {
    gain[i] = gainOf(i, normaliseEntry(i, link.value[i]), storedLogTen());
  }
  gain[9] = link.terrainGain;
  gain[10] = link.surfaceGain;
  return gain;
}

// The range the screen shows with one value changed, as the screen works it out.
float rangeWith(const TestLink& link, int number, float value) {
  LinkGains gain = gainsOf(link);
  float frequency = link.value[0];
  if (number == 0) {
    frequency = value;
  } else {
    gain[number] = gainOf(number, normaliseEntry(number, value), storedLogTen());
  }
  return computeRange(frequency, systemGainOf(gain)).rangeMiles;
}

// More power, height or antenna gain reaches further; more sensitivity (in microvolts), coax loss
// or frequency less far.
constexpr std::array<bool, 9> kMoreGivesMore = {false, true, false, true, true,
                                                false, true, true,  false};

TEST(RangeSolver, TheAnswerReachesTheRangeAndTheFloatOneStepShortDoesNot) {
  std::array<int, 9> found{};
  for (const TestLink& link : kLinks) {
    const float now = rangeWith(link, 1, link.value[1]);
    for (const float target : {0.5f, 5.0f, 19.090254f, 25.0f, 40.0f, 1000.0f, now}) {
      for (int number = 0; number <= 8; ++number) {
        SCOPED_TRACE(::testing::Message() << "link at " << link.value[0] << " MHz, parameter "
                                          << number << ", " << target << " mi");
        const RangeSolution solution = solveForRange(number, link.value[0], gainsOf(link), target);
        if (solution.outcome != SolveOutcome::kFound) continue;
        ++found[number];
        EXPECT_GE(rangeWith(link, number, solution.value), target);
        EXPECT_LT(rangeWith(link, number, solution.shortValue), target);
        const bool more = kMoreGivesMore[number];
        EXPECT_EQ(solution.moreGivesMore, more);
        const float towardsShort =
            more ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        EXPECT_EQ(solution.shortValue, std::nextafter(solution.value, towardsShort));
        if (number == 5 || number == 8) {
          EXPECT_GE(solution.value, 0.0f);  // a loss is kept as its magnitude
        }
      }
    }
  }
  // Every parameter has answers on the table; the targets without one are the next test's.
  for (int number = 0; number <= 8; ++number) EXPECT_GT(found[number], 0) << number;
}

TEST(RangeSolver, TheLinksOwnValueIsTheAnswerForTheRangeItGives) {
  // The example link reaches 19.090254 miles with 25 W; 25 W is then the least power that does,
  // unless a power a hair less gives the same stored range.
  const TestLink& link = kLinks[0];
  const float now = rangeWith(link, 1, 25.0f);
  const RangeSolution power = solveForRange(1, 146, gainsOf(link), now);
  ASSERT_EQ(power.outcome, SolveOutcome::kFound);
  EXPECT_LE(power.value, 25.0f);
  EXPECT_EQ(rangeWith(link, 1, power.value), now);
  // Its antenna gain, an exact whole number in dB: the least gain to give that range is 3 dB or
  // just below it.
  const RangeSolution gain = solveForRange(4, 146, gainsOf(link), now);
  ASSERT_EQ(gain.outcome, SolveOutcome::kFound);
  EXPECT_LE(gain.value, 3.0f);
  EXPECT_GT(gain.value, 2.9999f);
  // Less antenna gain than none: 10 miles needs about -15 dB.
  const RangeSolution less = solveForRange(4, 146, gainsOf(link), 10.0f);
  ASSERT_EQ(less.outcome, SolveOutcome::kFound);
  EXPECT_NEAR(less.value, -15.05f, 0.05f);
}

TEST(RangeSolver, TargetsNoValueOrEveryValueReaches) {
  const TestLink& example = kLinks[0];
  // The range never falls below 0.2 miles: every value reaches that, or less.
  for (int number = 0; number <= 8; ++number) {
    EXPECT_EQ(solveForRange(number, 146, gainsOf(example), 0.2f).outcome,
              SolveOutcome::kAlwaysReached)
        << number;
    EXPECT_EQ(solveForRange(number, 146, gainsOf(example), -5.0f).outcome,
              SolveOutcome::kAlwaysReached)
        << number;
  }
  // The largest float of power is 385 dB, a few hundred miles; no power reaches 10,000 miles,
  // and no coax loss (at best none) nor sensitivity reaches it.
  const RangeSolution power = solveForRange(1, 146, gainsOf(example), 10000);
  EXPECT_EQ(power.outcome, SolveOutcome::kNeverReached);
  EXPECT_EQ(power.value, std::numeric_limits<float>::max());  // the most there is
  const RangeSolution loss = solveForRange(5, 146, gainsOf(example), 0.2f);
  EXPECT_EQ(loss.outcome, SolveOutcome::kAlwaysReached);
  EXPECT_EQ(loss.value, std::numeric_limits<float>::max());  // the most loss still reaches it
  EXPECT_EQ(solveForRange(5, 146, gainsOf(example), 10000).outcome, SolveOutcome::kNeverReached);
  EXPECT_EQ(solveForRange(3, 146, gainsOf(example), 1e30f).outcome, SolveOutcome::kNeverReached);
  // An antenna gain can be made as large as a float holds; far past where the range itself
  // overflows at a low frequency, the answer still comes from the values that compute.
  const RangeSolution huge = solveForRange(4, 0.001f, gainsOf(kLinks[4]), 1e37f);
  ASSERT_EQ(huge.outcome, SolveOutcome::kFound);
  EXPECT_GE(rangeWith(kLinks[4], 4, huge.value), 1e37f);
  // A link whose system gain is 0: no frequency gives it any reach. A weak link with some
  // system gain reaches further at a lower frequency.
  EXPECT_EQ(solveForRange(0, 150, gainsOf(kLinks[1]), 1.0f).outcome, SolveOutcome::kNeverReached);
  const RangeSolution lower = solveForRange(0, 146, gainsOf(kLinks[5]), 1.0f);
  ASSERT_EQ(lower.outcome, SolveOutcome::kFound);
  EXPECT_LT(lower.value, 146.0f);
}

// The range of a value, or NaN where its figures cannot be worked out.
float rangeOrNan(const TestLink& link, int number, float value) {
  try {
    return rangeWith(link, number, value);
  } catch (const NumericError&) {
    return std::numeric_limits<float>::quiet_NaN();
  }
}

TEST(RangeSolver, TheEndsOfTheValuesAreTheBestAndTheWorstByTheParameter) {
  // A link with a system gain below 0 dB: no frequency and no coax loss gives it more than the
  // floor, yet the best value is the one that gives the most range by the parameter's nature, and
  // the worst the one that gives the least, even where their ranges are the same.
  constexpr float kLargest = std::numeric_limits<float>::max();
  constexpr float kLeast = std::numeric_limits<float>::denorm_min();
  constexpr TestLink kWeak = {{450, 0.01f, 5, 5, 0, 0, 5, 0, 0}, -6, -6};
  struct End {
    int number;
    float best, worst;
  };
  for (const End& end :
       {End{0, kLeast, kLargest}, End{1, kLargest, kLeast}, End{2, kLeast, kLargest},
        End{3, kLargest, kLeast}, End{4, kLargest, -kLargest}, End{5, 0, kLargest}}) {
    SCOPED_TRACE(end.number);
    const RangeSolution never = solveForRange(end.number, 450, gainsOf(kWeak), 3e38f);
    ASSERT_EQ(never.outcome, SolveOutcome::kNeverReached);
    EXPECT_EQ(never.value, end.best);
    EXPECT_EQ(never.valueMiles, rangeWith(kWeak, end.number, end.best));
    if (end.number == 0 || end.number == 5) {
      EXPECT_EQ(never.valueMiles, 0.2f);
    }
    const RangeSolution always = solveForRange(end.number, 450, gainsOf(kWeak), 0.2f);
    ASSERT_EQ(always.outcome, SolveOutcome::kAlwaysReached);
    EXPECT_EQ(always.value, end.worst);
    EXPECT_EQ(always.valueMiles, 0.2f);
    EXPECT_FALSE(never.someValuesFail || always.someValuesFail);
  }
}

TEST(RangeSolver, ValuesAreFoundWhereOnlyAFewGiveALink) {
  // Two antenna gains of 3e38 dB overflow the sum unless a coax loss near the largest float
  // brings it back, so a loss of 1 gives no link; a system gain of 3e38 dB gives no range at
  // 1 MHz, nor at any lower frequency.
  constexpr TestLink kHuge = {{146, 25, 0.3f, 50, 3e38f, 3e38f, 20, 3e38f, 1}, -3, -3};
  constexpr TestLink kStrong = {{146, 25, 0.3f, 50, 3e38f, 0, 20, 0, 1}, -3, -3};
  struct Case {
    const TestLink& link;
    int number;
    float targetMiles;
  };
  for (const Case& c : {Case{kHuge, 5, 1.5e38f}, Case{kHuge, 5, 20}, Case{kHuge, 4, 1e38f},
                        Case{kStrong, 0, 1e38f}, Case{kStrong, 0, 20}}) {
    SCOPED_TRACE(::testing::Message()
                 << "parameter " << c.number << ", " << c.targetMiles << " mi");
    const RangeSolution solution =
        solveForRange(c.number, c.link.value[0], gainsOf(c.link), c.targetMiles);
    EXPECT_TRUE(solution.someValuesFail);
    if (solution.outcome == SolveOutcome::kFound) {
      EXPECT_GE(rangeWith(c.link, c.number, solution.value), c.targetMiles);
      // One step short either falls short or gives no link at all.
      EXPECT_FALSE(rangeOrNan(c.link, c.number, solution.shortValue) >= c.targetMiles);
    } else {
      // 20 miles: every loss that gives a link reaches it, the worst being the largest.
      ASSERT_EQ(solution.outcome, SolveOutcome::kAlwaysReached);
      EXPECT_EQ(c.targetMiles, 20);
      EXPECT_EQ(solution.valueMiles, rangeWith(c.link, c.number, solution.value));
      EXPECT_GE(solution.valueMiles, 20);
    }
  }
  EXPECT_EQ(solveForRange(5, 146, gainsOf(kHuge), 1.5e38f).outcome, SolveOutcome::kFound);
  EXPECT_EQ(solveForRange(0, 146, gainsOf(kStrong), 1e38f).outcome, SolveOutcome::kFound);
  // Beyond every range, the best value is the last that gives a link at all: with one antenna
  // gain of 3e38 dB, the other can be at most 4e37 dB.
  constexpr TestLink kOneHuge = {{146, 25, 0.3f, 50, 3, 2, 20, 3e38f, 1}, -3, -3};
  const RangeSolution beyond = solveForRange(4, 146, gainsOf(kOneHuge), 3e38f);
  ASSERT_EQ(beyond.outcome, SolveOutcome::kNeverReached);
  EXPECT_TRUE(beyond.valueAtArithmeticLimit);
  EXPECT_EQ(beyond.valueMiles, rangeWith(kOneHuge, 4, beyond.value));
  EXPECT_TRUE(std::isnan(rangeOrNan(kOneHuge, 4, std::nextafter(beyond.value, 1e38f))));
  // With every other gain past the largest float, nothing gives a link.
  constexpr TestLink kNone = {{146, 25, 0.3f, 50, 3e38f, 0, 20, 3e38f, 1}, -3, -3};
  EXPECT_THROW(solveForRange(1, 146, gainsOf(kNone), 20), NumericError);
}

TEST(RangeSolver, ARangeInKmIsMetInKm) {
  // The answer's range in km, converted from its stored miles as the outputs show it, reaches the
  // km asked for, and one step short it falls short in km: over random links and distances.
  std::mt19937 random(23);
  std::uniform_real_distribution<float> kilometres(0.5f, 400);
  std::uniform_real_distribution<float> power(0.1f, 100);
  std::uniform_real_distribution<float> height(5, 300);
  int found = 0;
  for (int i = 0; i < 400; ++i) {
    const TestLink link = {{std::uniform_real_distribution<float>(30, 900)(random), power(random),
                            std::uniform_real_distribution<float>(0.1f, 2)(random), height(random),
                            3, 1, height(random), 6, 2},
                           -3,
                           0};
    const float km = kilometres(random);
    for (int number = 0; number <= 8; ++number) {
      const RangeSolution solution =
          solveForRange(number, link.value[0], gainsOf(link), DistanceGoal{km, kilometresOf});
      if (solution.outcome != SolveOutcome::kFound) continue;
      ++found;
      SCOPED_TRACE(::testing::Message() << "parameter " << number << ", " << km << " km");
      EXPECT_GE(kilometresOf(rangeWith(link, number, solution.value)), km);
      EXPECT_LT(kilometresOf(rangeWith(link, number, solution.shortValue)), km);
    }
  }
  EXPECT_GT(found, 1000);
}

}  // namespace
}  // namespace skaldor
