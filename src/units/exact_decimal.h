#pragma once
// Exact decimal numbers for the values a person types: added, multiplied and divided without
// rounding (or, for a quotient that never ends, with enough digits that rounding it gives what
// rounding the exact quotient would), and rounded once to the nearest float at the end.

#include <cstdint>
#include <optional>
#include <string>

namespace skaldor {

class ExactDecimal {
 public:
  ExactDecimal() = default;  // zero

  // (-1 if negative) x digits x 10^exponent; the digits are decimal digits, leading and trailing
  // zeros allowed, empty for zero.
  ExactDecimal(bool negative, std::string digits, int exponent);

  // The shortest decimal that reads back to `value` (0.1f is exactly one tenth).
  static ExactDecimal ofFloat(float value);
  // The float's own binary value, every digit of it (0.1f is 0.100000001490116119384765625).
  static ExactDecimal exactlyOf(float value);
  // 10^power.
  static ExactDecimal powerOfTen(int power);

  ExactDecimal operator+(const ExactDecimal& other) const;
  ExactDecimal operator-(const ExactDecimal& other) const;
  ExactDecimal times(std::uint64_t factor) const;
  ExactDecimal times(const ExactDecimal& other) const;
  // This divided by a divisor of 1 or more: exact when the quotient ends; otherwise its first
  // kQuotientDigits significant digits and one more digit 1 standing for the rest, which lies
  // strictly between the truncated and the next quotient, so that it rounds to a float exactly as
  // the exact quotient does.
  ExactDecimal dividedBy(std::uint64_t divisor) const;

  // -1, 0 or 1.
  int sign() const;
  // The value when it is a whole number of at most 18 digits.
  std::optional<std::int64_t> wholeNumber() const;
  // The float nearest to this value, a tie going to the even one; a magnitude past the largest
  // float gives an infinity.
  float nearestFloat() const;
  // The long double nearest to this value, for formulas that run in long double.
  long double nearestLongDouble() const;

  // Every float lies this many significant digits or fewer from any point halfway between two
  // floats (the smallest such points have 113): a quotient cut after more rounds as exactly.
  static constexpr int kQuotientDigits = 120;

 private:
  void normalise();
  // "-123e-2": a text std::from_chars and strtold read the same in any locale.
  std::string scientificText() const;

  // value = (-1 if negative) * digits * 10^exponent; digits hold no leading or trailing zeros and
  // are empty for zero.
  bool negative_ = false;
  std::string digits_;
  int exponent_ = 0;
};

}  // namespace skaldor
