// Numbers on the command line: the shortest text of a float.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "cli/number_text.h"

namespace skaldor::cli {
namespace {

TEST(NumberText, TheShortestTextReadsBackToTheSameFloat) {
  EXPECT_EQ(shortestText(0.1f), "0.1");
  EXPECT_EQ(shortestText(25.0f), "25");
  EXPECT_EQ(shortestText(-2.0f), "-2");
  EXPECT_EQ(shortestText(-0.0f), "-0");
  EXPECT_EQ(shortestText(13.9794f), "13.9794");
  EXPECT_EQ(shortestText(1e20f), "1e+20");
  EXPECT_EQ(shortestText(16777216.0f), "16777216");
  EXPECT_EQ(shortestText(std::numeric_limits<float>::max()), "3.4028235e+38");
  EXPECT_EQ(shortestText(std::numeric_limits<float>::denorm_min()), "1e-45");

  // Read back, every text gives its float, and the nearest text one significant digit shorter
  // (which would read back if any text that short did) gives another. A whole number is written
  // out in full when that takes fewer characters than an exponent (76502400, not 7.65024e+07).
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> bits(0, 0x7F7FFFFF);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t pattern = bits(random);
    float value = 0.0f;
    std::memcpy(&value, &pattern, sizeof value);
    const std::string text = shortestText(value);
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    std::string digits;
    for (const char c : text.substr(0, text.find('e'))) {
      if (c >= '0' && c <= '9') digits += c;
    }
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.size() < 2 || text.find_first_of(".e") == std::string::npos) continue;
    char shorter[40];
    std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits.size()) - 2,
                  static_cast<double>(value));
    EXPECT_NE(std::strtof(shorter, nullptr), value) << text << " could be " << shorter;
  }
}

}  // namespace
}  // namespace skaldor::cli
