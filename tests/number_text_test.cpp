// Numbers on the command line: the shortest text of a float.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "link/number_text.h"

namespace skaldor::link {
namespace {

using Limits = std::numeric_limits<float>;

TEST(NumberText, KnownShortestTexts) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {
           Case{0.1f, "0.1"},
           Case{0.3f, "0.3"},
           Case{1.0f / 3, "0.33333334"},
           Case{25.0f, "25"},
           Case{-2.0f, "-2"},
           Case{-0.0f, "-0"},
           Case{13.9794f, "13.9794"},
           Case{-12345.678f, "-12345.678"},
           Case{0.001f, "0.001"},
           Case{1e-4f, "1e-04"},  // the exponent form is shorter than 0.0001
           Case{2.5e-5f, "2.5e-05"},
           // A whole number is written in full when that is no longer than an exponent.
           Case{16777216.0f, "16777216"},
           Case{76502400.0f, "76502400"},
           Case{123456792.0f, "123456792"},
           Case{1e7f, "1e+07"},
           Case{1e20f, "1e+20"},
       }) {
    EXPECT_EQ(shortestText(c.value), c.text);
  }
}

TEST(NumberText, BoundariesReadBackToTheSameFloatAndNoShorterTextDoes) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {
           Case{Limits::max(), "3.4028235e+38"},
           Case{Limits::min(), "1.1754944e-38"},                        // the smallest normal float
           Case{std::nextafter(Limits::min(), 0.0f), "1.1754942e-38"},  // the largest subnormal
           Case{Limits::denorm_min(), "1e-45"}, Case{std::nextafter(1.0f, 0.0f), "0.99999994"},
           Case{std::nextafter(1.0f, 2.0f), "1.0000001"},
           Case{std::nextafter(0.1f, 0.0f), "0.099999994"},
           Case{std::nextafter(0.1f, 1.0f), "0.10000001"},
           Case{16777218.0f, "16777218"},  // past 2^24 floats are two apart
       }) {
    const std::string text = shortestText(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
    // The nearest text with one significant digit fewer reads back to another float.
    std::string digits;
    for (const char ch : text.substr(0, text.find('e'))) {
      if (ch >= '0' && ch <= '9') digits += ch;
    }
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.size() < 2) continue;
    char shorter[40];
    std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits.size()) - 2,
                  static_cast<double>(c.value));
    EXPECT_NE(std::strtof(shorter, nullptr), c.value) << text << " could be " << shorter;
  }
}

}  // namespace
}  // namespace skaldor::link
