// Values written as a person types them: plain digits where an exponent is not needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "link/number_text.h"

namespace skaldor::link {
namespace {

TEST(TypedText, PlainDigitsFromAMillionthToBelow1e21) {
  EXPECT_EQ(typedText(100000.0f), "100000");
  EXPECT_EQ(typedText(1e6f), "1000000");
  EXPECT_EQ(typedText(99999.0f), "99999");
  // Floats of this size lie 8 apart, so 123456790 is stored as 123456792.
  EXPECT_EQ(typedText(123456790.0f), "123456792");  // as the shortest text writes it
  EXPECT_EQ(typedText(1e20f), "100000000000000000000");
  EXPECT_EQ(typedText(1.5e12f), "1500000000000");
  EXPECT_EQ(typedText(-2.5e10f), "-25000000000");
  EXPECT_EQ(typedText(0.1f), "0.1");
  EXPECT_EQ(typedText(1.5f), "1.5");
  EXPECT_EQ(typedText(0.00001f), "0.00001");
  EXPECT_EQ(typedText(0.000001f), "0.000001");
  EXPECT_EQ(typedText(-0.00012345f), "-0.00012345");
  EXPECT_EQ(typedText(25.0f), "25");
  EXPECT_EQ(typedText(0.0f), "0");
  // The sign of zero is kept, although -0.0f compares equal to 0.0f.
  EXPECT_EQ(typedText(-0.0f), "-0");
  // Beyond, the exponent form of the shortest text.
  EXPECT_EQ(typedText(1e21f), "1e+21");
  EXPECT_EQ(typedText(9.9e-7f), "9.9e-07");
  EXPECT_EQ(typedText(std::numeric_limits<float>::max()), "3.4028235e+38");
  // The smallest float is about 1.4e-45, but one digit is enough to read back as it.
  EXPECT_EQ(typedText(std::numeric_limits<float>::denorm_min()), "1e-45");
}

TEST(TypedText, TheShortestTextWhereThatIsPlainElseItsDigitsInPlainForm) {
  std::mt19937 random(11);
  // Bit patterns up to the largest finite float: zero and subnormals can be drawn, infinities and
  // NaNs cannot.
  std::uniform_int_distribution<std::uint32_t> bits(0, 0x7F7FFFFF);
  for (int i = 0; i < 5000; ++i) {
    // Odd rounds set the sign bit, so half the values are negative.
    const std::uint32_t pattern = bits(random) | (i % 2 == 0 ? 0U : 0x80000000U);
    float value = 0.0f;
    std::memcpy(&value, &pattern, sizeof value);
    const std::string shortest = shortestText(value);
    const std::string typed = typedText(value);
    // Reading the text back also fixes its scale, which the digit comparison below cannot see.
    ASSERT_EQ(std::strtof(typed.c_str(), nullptr), value) << typed;
    const float magnitude = std::fabs(value);
    if (shortest.find('e') == std::string::npos || magnitude < 1e-6f || magnitude >= 1e21f) {
      ASSERT_EQ(typed, shortest);
    } else {
      ASSERT_EQ(typed.find('e'), std::string::npos) << typed;
      // The same significant digits, then only zeros.
      std::string digits = shortest.substr(0, shortest.find('e'));
      digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
      // Dropping the sign and leading zeros leaves both forms starting at the first significant
      // digit: 1e-05 gives "1", and 0.00001, its point removed, gives "1" too.
      digits.erase(0, digits.find_first_not_of("-0"));
      std::string plain = typed;
      plain.erase(std::remove(plain.begin(), plain.end(), '.'), plain.end());
      plain.erase(0, plain.find_first_not_of("-0"));
      ASSERT_EQ(plain.substr(0, digits.size()), digits) << typed << " " << shortest;
      // For 1.5e+12 the digits are "15", and what follows them in 1500000000000 must be zeros;
      // with nothing left after the digits, the search finds npos as well.
      ASSERT_EQ(plain.find_first_not_of('0', digits.size()), std::string::npos) << typed;
    }
  }
}

}  // namespace
}  // namespace skaldor::link
