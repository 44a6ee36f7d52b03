// The two number forms of the screen: the plain form of printNumber and the picture "####.#".
// Both decide their rounding on the stored float written out to 16 significant digits, exactly
// (writeScientific converts the binary value exactly, in any locale), never on a guessed epsilon.

#include "console/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>

#include "console/float_chars.h"

namespace skaldor {
namespace {

constexpr int kWrittenDigits = 16;
constexpr int kPlainDigits = 7;
constexpr int kPictureDigits = 4;  // of the picture's exponent form

// |value| written out to 16 significant digits: |value| = d1.d2...d16 x 10^exponent, d1 not 0
// (value not 0). After rounding, `count` says how many digits are kept.
struct Decimal {
  std::array<char, kWrittenDigits> digits{};
  int count = 0;
  int exponent = 0;
};

Decimal writeOut(double value) {
  // The longest form: d.ddddddddddddddde-308.
  std::array<char, kWrittenDigits + std::size(".e-308") - 1> text{};
  const auto written =
      writeScientific(text.data(), text.data() + text.size(), std::fabs(value), kWrittenDigits - 1);
  Decimal d;
  const char* p = text.data();
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits[static_cast<std::size_t>(d.count++)] = *p;
  }
  const bool negativeExponent = p[1] == '-';
  std::from_chars(p + 2, written.ptr, d.exponent);
  if (negativeExponent) d.exponent = -d.exponent;
  return d;
}

// Rounds the write-out half up to `count` significant digits, keeping the exponent in step.
Decimal roundToSignificant(Decimal d, int count) {
  const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
  d.count = count;
  if (!up) return d;
  for (int i = count; i-- > 0;) {
    char& digit = d.digits[static_cast<std::size_t>(i)];
    if (digit != '9') {
      ++digit;
      return d;
    }
    digit = '0';
  }
  d.digits[0] = '1';  // 999 became 1000: one digit more, so the last one goes again
  ++d.exponent;
  return d;
}

void appendDigits(std::string& out, const Decimal& d, int from, int to) {
  out.append(d.digits.data() + from, static_cast<std::size_t>(to - from));
}

void appendWhole(std::string& out, std::uint64_t n) {
  std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 1> text{};
  out.append(text.data(), std::to_chars(text.data(), text.data() + text.size(), n).ptr);
}

// The exponent's sign and at least two digits: "+12", "-07".
void appendExponent(std::string& out, int exponent) {
  out.push_back(exponent < 0 ? '-' : '+');
  const auto magnitude = static_cast<std::uint64_t>(std::abs(exponent));
  if (magnitude < 10) out.push_back('0');
  appendWhole(out, magnitude);
}

// Below this a whole number's plain form is its digits, at most seven of them: the parameter
// numbers take this path on every row, and writing them out to 16 digits first gives the same
// text at a cost the piped throughput shows.
constexpr float kPlainWholeLimit = 1e7f;

// The fixed forms of the picture ("  14.0", "%10000.0") show at most eight places, so a value of
// 10^8 or more always takes the exponent form. Below it ten times the value is exact in a double,
// and rounding that exact value half up to tenths decides as the write-out does: a tenths boundary
// is a multiple of the 16th digit's unit, and a float that is not on the boundary lies further
// from it than half that unit (a float's spacing is more than 10^-8 of its value, the unit at most
// 10^-15), so the write-out cannot carry it across.
constexpr float kFixedPictureLimit = 1e8f;

// The most places a fixed form holds: "%", then up to eight of sign and integer digits.
constexpr int kFixedPlaces = 8;

// |value| rounded half away from zero to tenths, for a value below kFixedPictureLimit.
struct Tenths {
  std::uint64_t whole = 0;
  int digits = 0;  // of the whole part, none for 0
  char decimal = '0';
};

Tenths roundToTenths(float value) {
  const double scaled = std::fabs(static_cast<double>(value)) * 10;
  const double floor = std::floor(scaled);
  const auto tenths = static_cast<std::uint64_t>(floor) + (scaled - floor >= 0.5 ? 1 : 0);
  Tenths rounded{tenths / 10, 0, static_cast<char>('0' + tenths % 10)};
  for (std::uint64_t rest = rounded.whole; rest != 0; rest /= 10) ++rounded.digits;
  return rounded;
}

// The fixed forms: right-aligned in six cells ("  14.0", "   0.5", a value below 1 with its "0"
// before the point), or when wider marked and written in full ("%10000.0").
std::string fixedPicture(const Tenths& rounded, bool negative, int needed) {
  std::string out;
  if (needed <= 4) {
    out.append(static_cast<std::size_t>(4 - needed - (rounded.digits == 0 ? 1 : 0)), ' ');
  } else {
    out.push_back('%');
  }
  if (negative) out.push_back('-');
  appendWhole(out, rounded.whole);  // "0" when there are no integer digits
  out.push_back('.');
  out.push_back(rounded.decimal);
  return out;
}

// Nine places or more: three integer digits, one decimal, and the exponent that makes them the
// leading digits.
std::string exponentPicture(double value) {
  const Decimal four = roundToSignificant(writeOut(value), kPictureDigits);
  std::string out = "%";
  out.push_back(value < 0 ? '-' : ' ');
  appendDigits(out, four, 0, 3);
  out.push_back('.');
  appendDigits(out, four, 3, 4);
  out.push_back('E');
  appendExponent(out, four.exponent - 2);
  return out;
}

}  // namespace

std::string formatNumber(float value) {
  std::string out(1, value < 0 ? '-' : ' ');
  if (value == 0) return out.append("0 ");
  if (!std::isfinite(value)) return out.append(std::isnan(value) ? "NAN " : "INF ");

  const float magnitude = std::fabs(value);
  if (magnitude < kPlainWholeLimit && magnitude == std::floor(magnitude)) {
    appendWhole(out, static_cast<std::uint64_t>(magnitude));
    out.push_back(' ');
    return out;
  }

  Decimal d = roundToSignificant(writeOut(value), kPlainDigits);
  while (d.count > 1 && d.digits[static_cast<std::size_t>(d.count) - 1] == '0') --d.count;
  const int count = d.count;
  const int decimals = count - 1 - d.exponent;

  if (d.exponent <= 6 && decimals <= 7) {
    if (d.exponent >= 0) {
      appendDigits(out, d, 0, std::min(count, d.exponent + 1));
      out.append(static_cast<std::size_t>(std::max(0, d.exponent + 1 - count)), '0');
      if (decimals > 0) {
        out.push_back('.');
        appendDigits(out, d, d.exponent + 1, count);
      }
    } else {
      // No 0 before the point.
      out.push_back('.');
      out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
      appendDigits(out, d, 0, count);
    }
  } else {
    appendDigits(out, d, 0, 1);
    if (count > 1) {
      out.push_back('.');
      appendDigits(out, d, 1, count);
    }
    out.push_back('E');
    appendExponent(out, d.exponent);
  }
  out.push_back(' ');
  return out;
}

std::string formatPicture(float value) {
  if (!std::isfinite(value)) {
    return std::string("%").append(value < 0 ? "-" : "").append(std::isnan(value) ? "NAN" : "INF");
  }
  if (std::fabs(value) < kFixedPictureLimit) {
    const bool negative = value < 0;  // negative zero has no sign
    const Tenths rounded = roundToTenths(value);
    const int needed = rounded.digits + (negative ? 1 : 0);  // places for sign and digits
    if (needed <= kFixedPlaces) return fixedPicture(rounded, negative, needed);
  }
  return exponentPicture(value);
}

std::string formatWidePicture(double value) {
  if (std::fabs(value) <= std::numeric_limits<float>::max()) {
    return formatPicture(static_cast<float>(value));
  }
  return exponentPicture(value);
}

}  // namespace skaldor
