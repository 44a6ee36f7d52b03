// Exact decimal products and quotients: held against IEEE float arithmetic, which rounds a product
// or a quotient of two floats exactly once, to the nearest.
#include "units/exact_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace skaldor {
namespace {

// Floats of every size, from the subnormal ones up, of either sign.
float randomFloat(std::mt19937& random, int lowestPower, int highestPower) {
  std::uniform_real_distribution<float> significand(1.0f, 2.0f);
  std::uniform_int_distribution<int> power(lowestPower, highestPower);
  const float value = std::ldexp(significand(random), power(random));
  return (random() & 1U) != 0 ? -value : value;
}

TEST(ExactDecimal, AFloatsOwnValueHasEveryDigit) {
  EXPECT_EQ(ExactDecimal::exactlyOf(0.1f).nearestLongDouble(), static_cast<long double>(0.1f));
  EXPECT_EQ(
      (ExactDecimal::exactlyOf(0.1f) - ExactDecimal(false, "100000001490116119384765625", -27))
          .sign(),
      0);
  EXPECT_EQ(ExactDecimal::exactlyOf(-3e38f).nearestFloat(), -3e38f);
  const float smallest = std::numeric_limits<float>::denorm_min();
  EXPECT_EQ(ExactDecimal::exactlyOf(smallest).nearestFloat(), smallest);
  EXPECT_EQ(ExactDecimal::exactlyOf(0.0f).sign(), 0);
}

TEST(ExactDecimal, ProductsAndQuotientsRoundOnceAsFloatArithmeticDoes) {
  std::mt19937 random(17);
  for (int i = 0; i < 20000; ++i) {
    const float a = randomFloat(random, -140, 60);
    const float b = randomFloat(random, -60, 60);
    const ExactDecimal product = ExactDecimal::exactlyOf(a).times(ExactDecimal::exactlyOf(b));
    ASSERT_EQ(product.nearestFloat(), a * b) << a << " x " << b;

    // A whole divisor of up to 24 bits is itself a float, so a / divisor in floats is the
    // quotient rounded once; most such quotients never end in decimal.
    const auto divisor = static_cast<std::uint64_t>(random() % (1U << 24)) + 1;
    ASSERT_EQ(ExactDecimal::exactlyOf(a).dividedBy(divisor).nearestFloat(),
              a / static_cast<float>(divisor))
        << a << " / " << divisor;
  }
}

TEST(ExactDecimal, QuotientsThatEndAreExact) {
  const ExactDecimal eighth = ExactDecimal(false, "1", 0).dividedBy(8);
  EXPECT_EQ((eighth - ExactDecimal(false, "125", -3)).sign(), 0);
  EXPECT_EQ(ExactDecimal(true, "3", 0).dividedBy(3).wholeNumber(), -1);
  // A third is cut, with a digit for the rest: never exactly a third of 3.
  EXPECT_NE(
      (ExactDecimal(false, "1", 0).dividedBy(3).times(3) - ExactDecimal(false, "1", 0)).sign(), 0);
}

TEST(ExactDecimal, WholeNumbersUpToEighteenDigits) {
  EXPECT_EQ(ExactDecimal(false, "1200", -2).wholeNumber(), 12);
  EXPECT_EQ(ExactDecimal(true, "5", 3).wholeNumber(), -5000);
  EXPECT_EQ(ExactDecimal().wholeNumber(), 0);
  EXPECT_EQ(ExactDecimal(false, "15", -1).wholeNumber(), std::nullopt);
  EXPECT_EQ(ExactDecimal(false, "1", 18).wholeNumber(), std::nullopt);
  EXPECT_EQ(ExactDecimal::powerOfTen(-2).nearestFloat(), 0.01f);
}

}  // namespace
}  // namespace skaldor
