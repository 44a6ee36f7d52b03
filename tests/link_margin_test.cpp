// The margin of a link at a distance: at least 0 exactly when the link's range reaches the
// distance, on either side of the float at which it stops reaching, in miles and in km; every
// link within the range law's floor, none past what a float of gain reaches.

#include "model/link_margin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "model/numeric_error.h"
#include "model/range_model.h"
#include "units/metric.h"

namespace skaldor {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kLargest = std::numeric_limits<float>::max();

DistanceGoal inMiles(float miles) {
  return {miles};
}
DistanceGoal inKilometres(float km) {
  return {km, kilometresOf};
}

float rangeOf(float frequencyMhz, float systemGain) {
  return computeRange(frequencyMhz, systemGain).rangeMiles;
}

LinkMargin marginAtFrequency(float frequencyMhz, float systemGain, const DistanceGoal& goal) {
  return marginAt(RangeModel::rangeFactorAt(frequencyMhz), systemGain, goal);
}

struct Link {
  float frequencyMhz, systemGain;
};

// The example link (19.1 miles), one at the ends of the frequencies, links of hundreds and of
// 10^37 miles, and one just past the floor.
constexpr Link kLinks[] = {
    {146, 67.60163f}, {450, 60},  {50, 300},    {1e-6f, 1e20f},
    {3e38f, 1e13f},   {2, 1e37f}, {150, 30.5f},
};

TEST(LinkMargin, TheLinkStopsReachingOneFloatPastItsRange) {
  for (const Link& link : kLinks) {
    const float range = rangeOf(link.frequencyMhz, link.systemGain);
    SCOPED_TRACE(::testing::Message()
                 << link.frequencyMhz << " MHz, " << link.systemGain << " dB, " << range << " mi");
    const LinkMargin at = marginAtFrequency(link.frequencyMhz, link.systemGain, inMiles(range));
    ASSERT_EQ(at.outcome, MarginOutcome::kMargin);
    EXPECT_TRUE(at.reaches);
    EXPECT_GE(at.marginDb, 0.0f);
    const LinkMargin past = marginAtFrequency(link.frequencyMhz, link.systemGain,
                                              inMiles(std::nextafter(range, kInfinity)));
    ASSERT_EQ(past.outcome, MarginOutcome::kMargin);
    EXPECT_FALSE(past.reaches);
    EXPECT_LT(past.marginDb, 0.0f);
    // The gain needed is the least that reaches: one float less falls short.
    EXPECT_GE(rangeOf(link.frequencyMhz, at.neededGain), range);
    EXPECT_LT(rangeOf(link.frequencyMhz, std::nextafter(at.neededGain, -kInfinity)), range);
    EXPECT_EQ(at.marginDb,
              static_cast<float>(static_cast<long double>(link.systemGain) - at.neededGain));

    // In km, the float of km that the range shows as is reached, the next one is not.
    const float km = kilometresOf(range);
    EXPECT_TRUE(marginAtFrequency(link.frequencyMhz, link.systemGain, inKilometres(km)).reaches);
    EXPECT_FALSE(marginAtFrequency(link.frequencyMhz, link.systemGain,
                                   inKilometres(std::nextafter(km, kInfinity)))
                     .reaches);
  }
}

TEST(LinkMargin, TheExampleLinkHasSixDbToSpareAtSixteenMiles) {
  // 16 miles at 146 MHz needs (16 + 15) x 2 / 1.00856 = 61.47 dB; the link has 67.60.
  const LinkMargin margin = marginAtFrequency(146, 67.60163f, inMiles(16));
  ASSERT_EQ(margin.outcome, MarginOutcome::kMargin);
  EXPECT_NEAR(margin.neededGain, 61.474f, 0.001f);
  EXPECT_NEAR(margin.marginDb, 6.128f, 0.001f);
  EXPECT_TRUE(margin.reaches);
}

TEST(LinkMargin, EveryLinkReachesWithinTheFloor) {
  // A link with no reach at all still has the floor of 0.2 miles: every distance up to it is
  // reached whatever the gain, and the float past it is not.
  for (const float gain : {-kLargest, -20.0f, 0.0f, 30.0f}) {
    for (const DistanceGoal& goal : {inMiles(0.2f), inMiles(0.1f), inMiles(-1), inMiles(0),
                                     inKilometres(kilometresOf(0.2f)), inKilometres(0.3f)}) {
      const LinkMargin margin = marginAtFrequency(150, gain, goal);
      EXPECT_EQ(margin.outcome, MarginOutcome::kWithinFloor) << gain << " dB, " << goal.distance;
      EXPECT_TRUE(margin.reaches);
    }
  }
  for (const DistanceGoal& goal : {inMiles(std::nextafter(0.2f, kInfinity)),
                                   inKilometres(std::nextafter(kilometresOf(0.2f), kInfinity))}) {
    const LinkMargin weak = marginAtFrequency(150, 30, goal);
    ASSERT_EQ(weak.outcome, MarginOutcome::kMargin);
    EXPECT_FALSE(weak.reaches);
    EXPECT_TRUE(marginAtFrequency(150, 30.5f, goal).reaches);
  }
}

TEST(LinkMargin, NoLinkReachesPastTheLargestGain) {
  // At the highest frequencies a dB is worth a few billionths of a mile: no float of gain reaches
  // 10^30 miles, not even the largest.
  const GainNeeded needed = gainNeededFor(RangeModel::rangeFactorAt(3e38f), inMiles(1e30f));
  EXPECT_EQ(needed.outcome, MarginOutcome::kOutOfReach);
  const LinkMargin margin = marginOf(kLargest, needed);
  EXPECT_EQ(margin.outcome, MarginOutcome::kOutOfReach);
  EXPECT_FALSE(margin.reaches);
  // The largest float of miles is out of reach at 150 MHz too, and so is its km.
  EXPECT_EQ(gainNeededFor(1, inMiles(kLargest)).outcome, MarginOutcome::kOutOfReach);
  EXPECT_EQ(gainNeededFor(1, inKilometres(kLargest)).outcome, MarginOutcome::kOutOfReach);
  // At a low frequency a range too far for a float reaches any distance: the gain needed is the
  // least whose range is past it.
  const GainNeeded low = gainNeededFor(RangeModel::rangeFactorAt(1e-6f), inMiles(kLargest));
  ASSERT_EQ(low.outcome, MarginOutcome::kMargin);
  EXPECT_LT(low.gain, kLargest);
  // A margin too large for a float is the numeric error it is.
  EXPECT_THROW(marginOf(-kLargest, GainNeeded{MarginOutcome::kMargin, kLargest}), NumericError);
}

TEST(LinkMargin, ReachesExactlyWhenTheRangeDoes) {
  // Random links and distances near their range and far from it: the margin is at least 0
  // exactly when the range reaches the distance, in miles and in km.
  std::mt19937 random(22);
  std::uniform_real_distribution<float> logFrequency(-3, 6);
  std::uniform_real_distribution<float> gain(-50, 400);
  std::uniform_int_distribution<int> nearSteps(-3, 3);
  std::uniform_real_distribution<float> scale(0.0f, 2.0f);
  int reached = 0;
  int missed = 0;
  for (int i = 0; i < 20000; ++i) {
    const Link link{std::pow(10.0f, logFrequency(random)), gain(random)};
    const float range = rangeOf(link.frequencyMhz, link.systemGain);
    const bool near = (i & 1) == 0;
    float miles = near ? range : range * scale(random);
    for (int step = nearSteps(random); near && step != 0; step += step > 0 ? -1 : 1) {
      miles = std::nextafter(miles, step > 0 ? kInfinity : -kInfinity);
    }
    const float km =
        near ? std::nextafter(kilometresOf(range), nearSteps(random) > 0 ? kInfinity : -kInfinity)
             : kilometresOf(miles);
    SCOPED_TRACE(::testing::Message() << link.frequencyMhz << " MHz, " << link.systemGain << " dB, "
                                      << miles << " mi, " << km << " km");
    const LinkMargin inMi = marginAtFrequency(link.frequencyMhz, link.systemGain, inMiles(miles));
    EXPECT_EQ(inMi.reaches, range >= miles);
    if (inMi.outcome == MarginOutcome::kMargin) {
      EXPECT_EQ(inMi.reaches, inMi.marginDb >= 0.0f);
    }
    const LinkMargin inKm = marginAtFrequency(link.frequencyMhz, link.systemGain, inKilometres(km));
    EXPECT_EQ(inKm.reaches, kilometresOf(range) >= km);
    if (inKm.outcome == MarginOutcome::kMargin) {
      EXPECT_EQ(inKm.reaches, inKm.marginDb >= 0.0f);
    }
    (inMi.reaches ? reached : missed) += 1;
  }
  // Both sides were tried, many times.
  EXPECT_GT(reached, 5000);
  EXPECT_GT(missed, 5000);
}

}  // namespace
}  // namespace skaldor
