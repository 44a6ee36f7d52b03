// The two number forms of the screen: the plain form of printNumber and the picture "####.#".
// Both decide their rounding on the stored float written out to 16 significant digits, exactly
// (glibc's printf converts the binary value exactly), never on a guessed epsilon.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/number_format.h"

namespace skaldor {
namespace {

constexpr int kWrittenDigits = 16;

// |value| as 16 significant digits and the decimal exponent of the first one:
// |value| = 0.d1d2...d16 x 10^(exponent + 1), with d1 not 0 (value not 0).
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal writeOut(float value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", kWrittenDigits - 1,
                std::fabs(static_cast<double>(value)));
  // text: d.ddddddddddddddde[+-]XX
  Decimal d;
  d.digits.reserve(kWrittenDigits);
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// Adds one to a string of decimal digits; returns true when it grew a digit (999 -> 1000).
bool increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// Rounds the write-out half up to `count` significant digits, keeping the exponent in step.
Decimal roundToSignificant(Decimal d, int count) {
  bool up = d.digits[count] >= '5';
  d.digits.resize(count);
  if (up && increment(d.digits)) {
    d.digits.pop_back();
    ++d.exponent;
  }
  return d;
}

std::string exponentText(int exponent) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text;
}

// The magnitude rounded half up to tenths, as a whole number of tenths ("0" when it is below 0.05).
std::string roundedTenths(const Decimal& d) {
  int kept = d.exponent + 2;  // digits up to and including the first decimal
  if (kept <= 0) return (kept == 0 && d.digits[0] >= '5') ? "1" : "0";
  if (kept >= kWrittenDigits) return d.digits + std::string(kept - kWrittenDigits, '0');
  std::string tenths = d.digits.substr(0, kept);
  if (d.digits[kept] >= '5') increment(tenths);
  return tenths;
}

}  // namespace

std::string formatNumber(float value) {
  std::string out(1, value < 0 ? '-' : ' ');
  if (value == 0) return out.append("0 ");
  if (!std::isfinite(value)) return out.append(std::isnan(value) ? "NAN " : "INF ");

  Decimal d = roundToSignificant(writeOut(value), 7);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  const int count = static_cast<int>(d.digits.size());
  const int decimals = count - 1 - d.exponent;

  // Appends only: g++ 12 misreports string concatenations from a literal (-Wrestrict).
  if (d.exponent <= 6 && decimals <= 7) {
    if (d.exponent >= 0) {
      out.append(d.digits, 0, static_cast<std::size_t>(std::min(count, d.exponent + 1)));
      out.append(static_cast<std::size_t>(std::max(0, d.exponent + 1 - count)), '0');
      if (decimals > 0) out.append(".").append(d.digits, static_cast<std::size_t>(d.exponent) + 1);
    } else {
      // No 0 before the point.
      out.append(".").append(static_cast<std::size_t>(-d.exponent - 1), '0').append(d.digits);
    }
  } else {
    out.append(d.digits, 0, 1);
    if (count > 1) out.append(".").append(d.digits, 1);
    out.append("E").append(exponentText(d.exponent));
  }
  out.append(" ");
  return out;
}

std::string formatPicture(float value) {
  const bool negative = value < 0;  // negative zero has no sign
  std::string out;
  if (!std::isfinite(value)) {
    out.append("%").append(negative ? "-" : "").append(std::isnan(value) ? "NAN" : "INF");
    return out;
  }

  const Decimal written =
      value == 0 ? Decimal{std::string(kWrittenDigits, '0'), 0} : writeOut(value);
  const std::string tenths = value == 0 ? "0" : roundedTenths(written);
  const std::string whole = tenths.size() > 1 ? tenths.substr(0, tenths.size() - 1) : "";
  const char decimal = tenths.back();
  const int needed = static_cast<int>(whole.size()) + (negative ? 1 : 0);

  if (needed <= 4) {
    const int padding = 4 - needed - (whole.empty() ? 1 : 0);
    out.append(static_cast<std::size_t>(padding), ' ').append(negative ? "-" : "");
    out.append(whole.empty() ? "0" : whole).append(".").push_back(decimal);
  } else if (needed <= 8) {
    out.append("%").append(negative ? "-" : "").append(whole).append(".").push_back(decimal);
  } else {
    // Three integer digits, one decimal, and the exponent that makes them the leading digits.
    const Decimal four = roundToSignificant(written, 4);
    out.append("%").append(negative ? "-" : " ").append(four.digits, 0, 3).append(".");
    out.append(1, four.digits[3]).append("E").append(exponentText(four.exponent - 2));
  }
  return out;
}

}  // namespace skaldor
