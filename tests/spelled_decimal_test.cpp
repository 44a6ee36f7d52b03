// The value a typed text spells before it is rounded: what a unit converts, exactly.
#include <gtest/gtest.h>

#include <string_view>

#include "console/text_value.h"

namespace skaldor {
namespace {

struct SpelledCase {
  std::string_view text;
  bool negative;
  std::string_view digits;
  std::int64_t power;
};

TEST(SpelledDecimal, TheDigitsThatCountAndTheirPowerOfTen) {
  constexpr SpelledCase kCases[] = {
      {"12.5", false, "125", -1},
      {"- 1 2 . 5 E-1", true, "125", -2},
      {"0.0030", false, "30", -4},
      {"1D3", false, "1", 3},
      {"5%", false, "5", 0},
      // Only the first 18 significant digits count; the rest only scale the value.
      {"1234567890123456789012", false, "123456789012345678", 4},
      {"&H10", false, "16", 0},
      {"&HFFFF", true, "1", 0},
      {"&O17", false, "15", 0},
      {"-0", true, "", 0},
      {"", false, "", 0},
  };
  for (const SpelledCase& c : kCases) {
    const auto spelled = spelledDecimal(c.text);
    ASSERT_TRUE(spelled.has_value()) << c.text;
    EXPECT_EQ(spelled->negative, c.negative) << c.text;
    EXPECT_EQ(spelled->digits, c.digits) << c.text;
    if (!c.digits.empty()) {
      EXPECT_EQ(spelled->power, c.power) << c.text;
    }
  }
  // A & number longer than is kept exactly has only its float.
  EXPECT_FALSE(spelledDecimal("&HFFFFFFFFFFFFFFFFFFFF").has_value());
}

}  // namespace
}  // namespace skaldor
