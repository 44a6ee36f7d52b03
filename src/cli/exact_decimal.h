#pragma once
// Exact decimal numbers for the sweep's arithmetic: the values a person types (the shortest text
// of a float) added and multiplied without rounding, and rounded once to the nearest float.

#include <cstdint>
#include <string>

namespace skaldor::cli {

class ExactDecimal {
 public:
  ExactDecimal() = default;  // zero

  // The shortest decimal that reads back to `value` (0.1f is exactly one tenth).
  static ExactDecimal ofFloat(float value);

  ExactDecimal operator+(const ExactDecimal& other) const;
  ExactDecimal operator-(const ExactDecimal& other) const;
  ExactDecimal times(std::uint64_t factor) const;

  // -1, 0 or 1.
  int sign() const;
  // The float nearest to this value, a tie going to the even one; a magnitude past the largest
  // float gives an infinity.
  float nearestFloat() const;

 private:
  ExactDecimal(bool negative, std::string digits, int exponent);
  void normalise();

  // value = (-1 if negative) * digits * 10^exponent; digits hold no leading or trailing zeros and
  // are empty for zero.
  bool negative_ = false;
  std::string digits_;
  int exponent_ = 0;
};

}  // namespace skaldor::cli
