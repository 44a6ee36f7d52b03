// The C library fallback of the float conversions, held against the standard library's
// std::to_chars and std::from_chars in every form the program uses: every power of two and its
// neighbours, random floats over every bit pattern, and texts on the rounding boundaries.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console/float_chars.h"
#include "console/float_chars_fallback.h"

namespace skaldor {
namespace {

namespace fallback = float_chars_fallback;

float floatOfBits(std::uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

double doubleOfBits(std::uint64_t bits) {
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string written(const std::to_chars_result& result, char* first) {
  if (result.ec != std::errc{}) return "error " + std::to_string(static_cast<int>(result.ec));
  return {first, result.ptr};
}

// Every power of two a float holds, subnormal ones included, with its neighbours, both signs,
// and the zeros and infinities.
std::vector<float> powersOfTwo() {
  std::vector<float> values;
  for (int power = -149; power <= 127; ++power) {
    const float p = std::ldexp(1.0f, power);
    for (const float v : {std::nextafter(p, 0.0f), p, std::nextafter(p, HUGE_VALF)}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  for (const float v : {0.0f, -0.0f, HUGE_VALF, -HUGE_VALF, std::numeric_limits<float>::max()}) {
    values.push_back(v);
  }
  return values;
}

std::vector<float> randomFloats(int count) {
  std::mt19937 random(16);
  std::vector<float> values;
  for (int i = 0; i < count; ++i)
    values.push_back(floatOfBits(static_cast<std::uint32_t>(random())));
  return values;
}

// The three written forms of one float, as the standard library and the fallback write them.
void expectSameWriting(float value) {
  std::array<char, 64> want{};
  std::array<char, 64> got{};
  char* const w = want.data();
  char* const g = got.data();
  char* const wEnd = w + want.size();
  char* const gEnd = g + got.size();
  const double wide = value;
  ASSERT_EQ(written(fallback::writeScientific(g, gEnd, wide, 15), g),
            written(std::to_chars(w, wEnd, wide, std::chars_format::scientific, 15), w))
      << "bits " << floatBits(value);
  ASSERT_EQ(written(fallback::writeShortest(g, gEnd, value), g),
            written(std::to_chars(w, wEnd, value), w))
      << "bits " << floatBits(value);
  ASSERT_EQ(written(fallback::writeShortestScientific(g, gEnd, value), g),
            written(std::to_chars(w, wEnd, value, std::chars_format::scientific), w))
      << "bits " << floatBits(value);
}

// One text read as a float and as a double: the same end, the same error, the same bits, and the
// value left alone on an error.
void expectSameReading(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  float wantFloat = 42.0f;
  float gotFloat = 42.0f;
  const auto wantF = std::from_chars(first, last, wantFloat);
  const auto gotF = fallback::readFloat(first, last, gotFloat);
  ASSERT_EQ(gotF.ptr - first, wantF.ptr - first) << text;
  ASSERT_EQ(gotF.ec, wantF.ec) << text;
  if (!std::isnan(wantFloat)) {
    ASSERT_EQ(floatBits(gotFloat), floatBits(wantFloat)) << text;
  }

  double wantDouble = 42.0;
  double gotDouble = 42.0;
  const auto wantD = std::from_chars(first, last, wantDouble);
  const auto gotD = fallback::readDouble(first, last, gotDouble);
  ASSERT_EQ(gotD.ptr - first, wantD.ptr - first) << text;
  ASSERT_EQ(gotD.ec, wantD.ec) << text;
  if (!std::isnan(wantDouble)) {
    std::uint64_t wantBits = 0;
    std::uint64_t gotBits = 0;
    std::memcpy(&wantBits, &wantDouble, sizeof wantBits);
    std::memcpy(&gotBits, &gotDouble, sizeof gotBits);
    ASSERT_EQ(gotBits, wantBits) << text;
  }
}

// The standard library's texts of a float read back, and the exact midpoints between it and its
// neighbours (where rounding to nearest even decides), with a hair above and below them.
void expectSameReadingAround(float value) {
  std::array<char, 64> text{};
  expectSameReading(
      std::string(text.data(), std::to_chars(text.data(), text.data() + 64, value).ptr));
  expectSameReading(std::string(
      text.data(),
      std::to_chars(text.data(), text.data() + 64, value, std::chars_format::scientific).ptr));
  if (!std::isfinite(value)) return;
  const float up = std::nextafter(value, HUGE_VALF);
  const double midpoint = (static_cast<double>(value) + static_cast<double>(up)) / 2;
  if (!std::isfinite(midpoint)) return;
  std::array<char, 256> exact{};
  // A float's midpoint has at most 112 significant decimal digits.
  std::snprintf(exact.data(), exact.size(), "%.120e", midpoint);
  std::string tie = exact.data();
  expectSameReading(tie);
  const std::size_t e = tie.find('e');
  expectSameReading(tie.substr(0, e) + "1" + tie.substr(e));  // a hair further from zero
  std::string below = tie;
  std::size_t last = e - 1;
  while (below[last] == '0') below[last--] = '9';
  if (below[last] != '.') --below[last];
  expectSameReading(below);  // a hair nearer zero
}

TEST(FloatChars, TheFallbackWritesWhatTheStandardLibraryWrites) {
  for (const float value : powersOfTwo()) expectSameWriting(value);
  for (const float value : randomFloats(300000)) expectSameWriting(value);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  expectSameWriting(nan);
  expectSameWriting(-nan);
  // Whole numbers near where the fixed form stops being the shorter one.
  for (float value = 1e6f; value < 1e11f; value *= 1.37f) expectSameWriting(value);
}

TEST(FloatChars, TheFallbackWritesDoublesToSixteenDigitsAsTheStandardLibrary) {
  std::mt19937_64 random(16);
  std::array<char, 64> want{};
  std::array<char, 64> got{};
  for (int i = 0; i < 100000; ++i) {
    const double value = doubleOfBits(random());
    const auto w =
        std::to_chars(want.data(), want.data() + 64, value, std::chars_format::scientific, 15);
    const auto g = fallback::writeScientific(got.data(), got.data() + 64, value, 15);
    ASSERT_EQ(written(g, got.data()), written(w, want.data()));
  }
  // Too little room is an error, as in the standard library.
  std::array<char, 8> small{};
  EXPECT_EQ(fallback::writeScientific(small.data(), small.data() + small.size(), 1.0, 15).ec,
            std::errc::value_too_large);
  EXPECT_EQ(fallback::writeShortest(small.data(), small.data() + 2, 0.125f).ec,
            std::errc::value_too_large);
}

TEST(FloatChars, TheFallbackReadsWhatTheStandardLibraryReads) {
  for (const float value : powersOfTwo()) expectSameReadingAround(value);
  for (const float value : randomFloats(100000)) expectSameReadingAround(value);

  // The numeric conversion's and the sweep's forms: up to 18 digits and a power, either sign.
  std::mt19937 random(61);
  std::uniform_int_distribution<int> digitCount(1, 18);
  std::uniform_int_distribution<int> power(-70, 60);
  for (int i = 0; i < 100000; ++i) {
    std::string text = i % 2 == 0 ? "" : "-";
    const int count = digitCount(random);
    for (int d = 0; d < count; ++d) text.push_back(static_cast<char>('0' + random() % 10));
    expectSameReading(text + "e" + std::to_string(power(random)));
  }

  // Where a number ends, and what starts none.
  for (const char* text : {"",
                           "-",
                           "+1",
                           " 1",
                           ".",
                           "-.",
                           ".5",
                           "5.",
                           "1e",
                           "1e+",
                           "1e-5x",
                           "1E5",
                           "12.5e3.4",
                           "0x10",
                           "inf",
                           "-INF",
                           "infinity",
                           "infinit",
                           "nan",
                           "nan(12ab_)",
                           "nan(",
                           "-nan",
                           "e5",
                           "1e99999999999999999999",
                           "1e-99999999999999999999",
                           "0e99999",
                           "-0",
                           "3.4028235678e38",
                           "3.4028235677e38",
                           "7.0064923216240862e-46",
                           "7.0064923216240867e-46",
                           "1e-45",
                           "1e39"}) {
    expectSameReading(text);
  }
}

// Where the standard library has the floating-point conversions, the program uses them.
TEST(FloatChars, TheProgramsConversionsAreTheStandardLibrarys) {
  std::array<char, 64> text{};
  for (const float value : {0.1f, 1e20f, 123456792.0f, -2.5f}) {
    EXPECT_EQ(written(writeShortest(text.data(), text.data() + 64, value), text.data()),
              written(std::to_chars(text.data(), text.data() + 64, value), text.data()));
  }
  float value = 0.0f;
  const std::string tooLarge = "1e39";
  EXPECT_EQ(readFloat(tooLarge.data(), tooLarge.data() + tooLarge.size(), value).ec,
            std::errc::result_out_of_range);
  EXPECT_EQ(floatBits(-0.0f), 0x80000000u);
}

}  // namespace
}  // namespace skaldor
