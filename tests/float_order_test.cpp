// Floats as ordered keys, and the least key at which a rising test holds, from any guess.

#include "model/float_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace skaldor {
namespace {

TEST(FloatOrder, KeysCountTheFloatsInOrder) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  EXPECT_EQ(floatOf(kLargestKey), kLargest);
  EXPECT_EQ(keyOf(kLargest), kLargestKey);
  EXPECT_EQ(floatOf(-kLargestKey), -kLargest);
  EXPECT_EQ(floatOf(1), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(keyOf(-0.0f), 0);
  for (const float value : {-1e30f, -2.5f, -1e-40f, 0.0f, 1e-40f, 1.0f, 19.090254f, 3e38f}) {
    EXPECT_EQ(floatOf(keyOf(value) + 1), std::nextafter(value, kLargest)) << value;
    EXPECT_EQ(floatOf(keyOf(value) - 1), std::nextafter(value, -kLargest)) << value;
  }
}

TEST(FloatOrder, TheLeastHoldingKeyIsFoundFromAnyGuess) {
  struct Case {
    FloatKey boundary, low, high;
  };
  for (const Case& c : {Case{12345, 0, kLargestKey}, Case{0, 0, kLargestKey},
                        Case{kLargestKey, 0, kLargestKey}, Case{-7, -kLargestKey, kLargestKey},
                        Case{-kLargestKey, -kLargestKey, kLargestKey}, Case{5, 3, 6}}) {
    int tests = 0;
    const auto holds = [&](FloatKey key) {
      ++tests;
      return key >= c.boundary;
    };
    for (const FloatKey guess : {c.boundary, c.boundary - 1, c.boundary + 1, c.boundary - 1000,
                                 c.boundary + 1000, c.low, c.high, c.low - 5, c.high + 5}) {
      tests = 0;
      EXPECT_EQ(leastHolding(holds, c.low, c.high, guess), c.boundary)
          << c.boundary << " from " << guess;
      // A guess next to the boundary costs a few tests, never a search of every float.
      if (guess == c.boundary || guess == c.boundary + 1) {
        EXPECT_LE(tests, 4) << guess;
      }
      EXPECT_LE(tests, 2 * 34) << guess;
    }
  }
}

}  // namespace
}  // namespace skaldor
