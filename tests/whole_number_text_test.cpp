// Whole numbers are written the short way: held against the general forms for every one of them.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "console/number_format.h"
#include "link/number_text.h"

namespace skaldor::link {
namespace {

// std::to_chars writes no terminating null, so the string is cut at the end pointer it returns.
std::string generalShortest(float value) {
  std::array<char, 32> text{};
  return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

// Leading spaces are dropped so only the figure is compared; a picture of nothing but spaces would
// make substr throw.
std::string generalShown(float value) {
  const std::string picture = formatPicture(value);
  return picture.substr(picture.find_first_not_of(' '));
}

TEST(WholeNumberText, EveryWholeNumberAsTheGeneralFormsWriteIt) {
  for (int n = -200000; n <= 200000; ++n) {
    // Exact for every n here, as a float holds all whole numbers up to 16777216.
    const auto value = static_cast<float>(n);
    ASSERT_EQ(shortestText(value), generalShortest(value)) << n;
    ASSERT_EQ(shownFigure(value), generalShown(value)) << n;
  }
  // The loop cannot reach these: its zero is positive, so -0.0f needs its own case, as do
  // fractions and larger magnitudes.
  for (const float value : {-0.0f, 0.5f, -0.5f, 99999.5f, 1e5f, 1e6f, 16777216.0f, 3e38f,
                            std::numeric_limits<float>::denorm_min()}) {
    EXPECT_EQ(shortestText(value), generalShortest(value)) << value;
    EXPECT_EQ(shownFigure(value), generalShown(value)) << value;
  }
}

}  // namespace
}  // namespace skaldor::link
