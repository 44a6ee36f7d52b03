// Shortest digits by search: a float needs at most 9 significant digits to read back as itself.
// For a count of digits the correctly rounded value (printf) is tried, and then its neighbours,
// one of which is the nearest candidate on the value's other side when the value's interval is
// lopsided (at a power of two). The fewest digits that strtof reads back as the value, and of
// those the nearest, are what std::to_chars writes.

#include "console/float_chars_fallback.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace skaldor::float_chars_fallback {
namespace {

constexpr int kMaxFloatDigits = 9;

std::to_chars_result copyOut(char* first, char* last, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(last - first)) {
    return {last, std::errc::value_too_large};
  }
  return {std::copy(text.begin(), text.end(), first), std::errc{}};
}

// Infinities and NaNs as the standard library writes them; empty for a finite value.
std::string_view nonFinite(double value) {
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return {};
}

// |value| = d1.d2...dcount x 10^exponent.
struct Digits {
  std::array<char, kMaxFloatDigits> digit{};
  int count = 0;
  int exponent = 0;
};

// `magnitude` (positive, finite) correctly rounded to `count` significant digits.
Digits roundedDigits(double magnitude, int count) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.*e", count - 1, magnitude);
  Digits d;
  const char* p = text.data();
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digit[static_cast<std::size_t>(d.count++)] = *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// The next number of as many digits above (up) or below.
Digits neighbour(Digits d, bool up) {
  const auto last = static_cast<std::size_t>(d.count - 1);
  if (up) {
    for (std::size_t i = last + 1; i-- > 0;) {
      if (d.digit[i] != '9') {
        ++d.digit[i];
        return d;
      }
      d.digit[i] = '0';
    }
    d.digit[0] = '1';  // 9.99 became 10.0
    ++d.exponent;
    return d;
  }
  for (std::size_t i = last + 1; i-- > 0;) {
    if (d.digit[i] != '0') {
      --d.digit[i];
      break;
    }
    d.digit[i] = '9';
  }
  if (d.digit[0] == '0') {  // 1.00 became 0.99(9)
    std::rotate(d.digit.begin(), d.digit.begin() + 1, d.digit.begin() + d.count);
    d.digit[last] = '9';
    --d.exponent;
  }
  return d;
}

std::string scientificText(const Digits& d, bool negative) {
  std::string text = negative ? "-" : "";
  text.push_back(d.digit[0]);
  if (d.count > 1)
    text.append(".").append(d.digit.data() + 1, static_cast<std::size_t>(d.count - 1));
  std::array<char, 16> power{};
  std::snprintf(power.data(), power.size(), "e%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return text.append(power.data());
}

// The powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// True when `value` lies exactly halfway between two floats (or is where rounding to a float
// reaches infinity), where rounding it to a float cannot tell which side the number it was
// rounded from lay on.
bool isFloatMidpoint(double value) {
  const auto nearest = static_cast<float>(value);
  if (std::isinf(nearest)) return true;
  if (static_cast<double>(nearest) == value) return false;
  const float other = std::nextafter(nearest, value > nearest ? HUGE_VALF : -HUGE_VALF);
  if (std::isinf(other)) return true;
  return value == (static_cast<double>(nearest) + static_cast<double>(other)) / 2;
}

// Whether the digits read back as the value. strtof decides it exactly but slowly; most times
// two roundings decide it as exactly and fast: the digits (at most 9) times an exact power of ten
// rounded once to a double, and that double to a float, which is the float nearest the digits
// unless the double lies on a midpoint between floats (only there could the first rounding have
// carried it across one).
bool readsBackAs(const Digits& d, float magnitude) {
  std::uint64_t whole = 0;
  for (int i = 0; i < d.count; ++i) {
    whole = whole * 10 + static_cast<std::uint64_t>(d.digit[static_cast<std::size_t>(i)] - '0');
  }
  const int power = d.exponent - (d.count - 1);
  const int size = static_cast<int>(kExactPowers.size());
  // Only where arithmetic on doubles rounds to double, not to a wider type first.
  if (FLT_EVAL_METHOD == 0 && power > -size && power < size) {
    const auto digits = static_cast<double>(whole);  // exact: below 2^53
    const double value = power >= 0 ? digits * kExactPowers[static_cast<std::size_t>(power)]
                                    : digits / kExactPowers[static_cast<std::size_t>(-power)];
    if (!isFloatMidpoint(value)) return static_cast<float>(value) == magnitude;
  }
  return std::strtof(scientificText(d, false).c_str(), nullptr) == magnitude;
}

// The nearest digits of this count that read back as the value, if any do.
std::optional<Digits> readingBackDigits(float magnitude, int count) {
  const Digits nearest = roundedDigits(magnitude, count);
  if (count == kMaxFloatDigits || readsBackAs(nearest, magnitude)) return nearest;
  for (const bool up : {true, false}) {
    const Digits other = neighbour(nearest, up);
    if (readsBackAs(other, magnitude)) return other;
  }
  return std::nullopt;
}

// The shortest digits of a positive finite float. Digits that read back still do with a 0
// appended, so some count reads back from the shortest one on, and a binary search finds it.
Digits shortestDigits(float magnitude) {
  int low = 1;
  int high = kMaxFloatDigits;
  std::optional<Digits> found;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (auto digits = readingBackDigits(magnitude, middle)) {
      found = digits;
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  if (found && found->count == low) return *found;
  return *readingBackDigits(magnitude, low);
}

int exponentLength(int exponent) {
  return exponent >= 100 || exponent <= -100 ? 3 : 2;
}

// The shortest digits written out without an exponent. A whole number with more places than
// digits is written with its exact digits, as std::to_chars does (of the same length).
std::string fixedText(const Digits& d, float magnitude, bool negative) {
  std::string text = negative ? "-" : "";
  if (d.exponent >= d.count - 1) {
    std::array<char, 48> whole{};
    std::snprintf(whole.data(), whole.size(), "%.0f", static_cast<double>(magnitude));
    return text.append(whole.data());
  }
  if (d.exponent >= 0) {
    const std::size_t before = static_cast<std::size_t>(d.exponent) + 1;
    return text.append(d.digit.data(), before)
        .append(".")
        .append(d.digit.data() + before, static_cast<std::size_t>(d.count) - before);
  }
  return text.append("0.")
      .append(static_cast<std::size_t>(-d.exponent - 1), '0')
      .append(d.digit.data(), static_cast<std::size_t>(d.count));
}

int fixedLength(const Digits& d) {
  if (d.exponent >= d.count - 1) return d.exponent + 1;
  if (d.exponent >= 0) return d.count + 1;
  return 1 + 1 + (-d.exponent - 1) + d.count;
}

int scientificLength(const Digits& d) {
  return d.count + (d.count > 1 ? 1 : 0) + 2 + exponentLength(d.exponent);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool startsWithNoCase(const char* p, const char* last, std::string_view word) {
  if (static_cast<std::size_t>(last - p) < word.size()) return false;
  for (const char w : word) {
    if ((*p++ | 0x20) != w) return false;
  }
  return true;
}

// Where the number that starts at `first` ends, in std::from_chars's grammar: an optional minus,
// then digits with an optional point (at least one digit) and an optional exponent, or "inf",
// "infinity", "nan", "nan(...)". `first` itself when no number starts there. `nonZero` says
// whether a digit other than 0 came before the exponent.
const char* numberEnd(const char* first, const char* last, bool& nonZero) {
  nonZero = false;
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (startsWithNoCase(p, last, "inf")) {
    return p + (startsWithNoCase(p, last, "infinity") ? 8 : 3);
  }
  if (startsWithNoCase(p, last, "nan")) {
    p += 3;
    const char* q = p;
    if (q != last && *q == '(') {
      for (++q;
           q != last && (isDigit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_');
           ++q) {
      }
      if (q != last && *q == ')') return q + 1;
    }
    return p;
  }
  int digits = 0;
  for (; p != last && isDigit(*p); ++p, ++digits) nonZero |= *p != '0';
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && isDigit(*p); ++p, ++digits) nonZero |= *p != '0';
  }
  if (digits == 0) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && isDigit(*q)) {
      while (q != last && isDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

template <typename T, typename Read>
std::from_chars_result readNumber(const char* first, const char* last, T& value, Read read) {
  bool nonZero = false;
  const char* end = numberEnd(first, last, nonZero);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  const T readValue = read(text.c_str());
  const bool spelledInfinity = text.find_first_of("iI") != std::string::npos;
  if ((std::isinf(readValue) && !spelledInfinity) || (readValue == 0 && nonZero)) {
    return {end, std::errc::result_out_of_range};
  }
  value = readValue;
  return {end, std::errc{}};
}

}  // namespace

std::to_chars_result writeScientific(char* first, char* last, double value, int precision) {
  if (const std::string_view special = nonFinite(value); !special.empty()) {
    return copyOut(first, last, special);
  }
  const int length = std::snprintf(nullptr, 0, "%.*e", precision, value);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*e", precision, value);
  text.pop_back();
  return copyOut(first, last, text);
}

std::to_chars_result writeShortest(char* first, char* last, float value) {
  if (const std::string_view special = nonFinite(value); !special.empty()) {
    return copyOut(first, last, special);
  }
  const bool negative = std::signbit(value);
  if (value == 0) return copyOut(first, last, negative ? "-0" : "0");
  const float magnitude = std::fabs(value);
  const Digits d = shortestDigits(magnitude);
  if (fixedLength(d) <= scientificLength(d)) {
    return copyOut(first, last, fixedText(d, magnitude, negative));
  }
  return copyOut(first, last, scientificText(d, negative));
}

std::to_chars_result writeShortestScientific(char* first, char* last, float value) {
  if (const std::string_view special = nonFinite(value); !special.empty()) {
    return copyOut(first, last, special);
  }
  const bool negative = std::signbit(value);
  if (value == 0) return copyOut(first, last, negative ? "-0e+00" : "0e+00");
  return copyOut(first, last, scientificText(shortestDigits(std::fabs(value)), negative));
}

std::from_chars_result readFloat(const char* first, const char* last, float& value) {
  return readNumber(first, last, value,
                    [](const char* text) { return std::strtof(text, nullptr); });
}

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
  return readNumber(first, last, value,
                    [](const char* text) { return std::strtod(text, nullptr); });
}

}  // namespace skaldor::float_chars_fallback
