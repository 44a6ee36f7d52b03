// The values of a sweep: exact decimal steps, the end included when a step lands on it, and the
// sweeps that cannot be run.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "link/sweep_values.h"
#include "units/exact_decimal.h"

namespace skaldor::link {
namespace {

float typed(const std::string& text) {
  float value = 0.0f;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::vector<float> values(float from, float to, float step) {
  auto result = sweepValues(from, to, step);
  EXPECT_TRUE(std::holds_alternative<SweepValues>(result));
  std::vector<float> list;
  if (const auto* valid = std::get_if<SweepValues>(&result)) {
    valid->forEach([&](float value) { list.push_back(value); });
    EXPECT_EQ(list.size(), valid->size());
  }
  return list;
}

SweepFault fault(float from, float to, float step, std::size_t most = kMostSweepPoints) {
  auto result = sweepValues(from, to, step, most);
  EXPECT_TRUE(std::holds_alternative<SweepFailure>(result));
  return std::holds_alternative<SweepFailure>(result) ? std::get<SweepFailure>(result).fault
                                                      : SweepFault::kZeroStep;
}

TEST(SweepValues, TenthsLandOnTheTypedValuesAndReachTheEnd) {
  // Adding 0.1f over and over drifts off the typed values from 0.7 on, A + k x S in binary
  // from 0.9 on, and (B - A) / S in floats is 9.99999 for 0 to 1, which would lose the end.
  const std::vector<float> got = values(0.0f, 1.0f, 0.1f);
  ASSERT_EQ(got.size(), 11U);
  for (int k = 0; k <= 10; ++k) {
    EXPECT_EQ(got[k], typed(std::to_string(k / 10) + "." + std::to_string(k % 10))) << k;
  }
  const std::vector<float> long_ = values(typed("0.1"), typed("1000"), typed("0.1"));
  ASSERT_EQ(long_.size(), 10000U);
  for (int k = 0; k < 10000; ++k) {
    const int tenths = k + 1;
    EXPECT_EQ(long_[k], typed(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)))
        << k;
  }
}

TEST(SweepValues, StepsDownwardsAndEndsThatNoStepReaches) {
  EXPECT_EQ(values(1.0f, 0.0f, -0.25f), (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
  EXPECT_EQ(values(0.0f, 1.0f, typed("0.3")),
            (std::vector<float>{0.0f, typed("0.3"), typed("0.6"), typed("0.9")}));
  EXPECT_EQ(values(-0.5f, 0.5f, typed("0.3")),
            (std::vector<float>{-0.5f, typed("-0.2"), typed("0.1"), typed("0.4")}));
  EXPECT_EQ(values(5.0f, 5.0f, 1.0f), (std::vector<float>{5.0f}));
  EXPECT_EQ(values(5.0f, 5.0f, -1.0f), (std::vector<float>{5.0f}));
}

TEST(SweepValues, EachValueIsRoundedOnceToTheNearestFloat) {
  // 16777217 lies half way between two floats and goes to the even one; 16777219 to 16777220.
  EXPECT_EQ(values(16777216.0f, 16777220.0f, 1.0f),
            (std::vector<float>{16777216.0f, 16777216.0f, 16777218.0f, 16777220.0f, 16777220.0f}));
  // A step far below the float's precision still counts exactly: 1 + k * 1e-9 is 1 up to
  // k = 59 and the next float, 1.00000012, from k = 60 (half its distance is 0.596e-7).
  const std::vector<float> fine = values(1.0f, typed("1.0000001"), 1e-9f);
  ASSERT_EQ(fine.size(), 101U);
  EXPECT_EQ(fine[59], 1.0f);
  EXPECT_EQ(fine[60], typed("1.0000001"));
  EXPECT_EQ(fine[100], typed("1.0000001"));
}

TEST(SweepValues, ZeroStepsStepsAwayAndTooManyPointsAreRefused) {
  EXPECT_EQ(fault(1.0f, 10.0f, 0.0f), SweepFault::kZeroStep);
  EXPECT_EQ(fault(1.0f, 1.0f, 0.0f), SweepFault::kZeroStep);
  EXPECT_EQ(fault(1.0f, 10.0f, -1.0f), SweepFault::kStepAway);
  EXPECT_EQ(fault(10.0f, 1.0f, 1.0f), SweepFault::kStepAway);
  EXPECT_EQ(fault(0.0f, 100000.0f, 1.0f), SweepFault::kTooManyPoints);
  EXPECT_EQ(fault(0.0f, 3e38f, 1e-45f), SweepFault::kTooManyPoints);
  EXPECT_EQ(values(1.0f, 100000.0f, 1.0f).size(), 100000U);
  // The limit is counted exactly, not from a float estimate: 0 to 1 in tenths is 11 points.
  EXPECT_EQ(fault(0.0f, 1.0f, 0.1f, 10), SweepFault::kTooManyPoints);
  EXPECT_EQ(values(0.0f, 1.0f, 0.1f).size(), 11U);
}

TEST(ExactDecimal, AddsAndMultipliesTheShortestDecimalsWithoutRounding) {
  const ExactDecimal tenth = ExactDecimal::ofFloat(0.1f);
  EXPECT_EQ(tenth.times(3).nearestFloat(), typed("0.3"));
  EXPECT_EQ((tenth.times(3) - ExactDecimal::ofFloat(0.3f)).sign(), 0);
  EXPECT_EQ((ExactDecimal::ofFloat(-2.5f) + ExactDecimal::ofFloat(2.5f)).sign(), 0);
  EXPECT_EQ((ExactDecimal::ofFloat(-2.5f) + ExactDecimal::ofFloat(2.25f)).nearestFloat(), -0.25f);
  EXPECT_EQ((ExactDecimal::ofFloat(1e-45f) - ExactDecimal::ofFloat(1e-45f)).sign(), 0);
  // Past the end of the float range: an infinity.
  EXPECT_EQ(ExactDecimal::ofFloat(3e38f).times(2).nearestFloat(),
            std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace skaldor::link
