/*
 * Decimal arithmetic on a sign, a string of digits and a power of ten, so that no step before the
 * final conversion has to round, except a quotient cut short. Each operation works out raw digits,
 * often with spare zeros at either end, and hands them to the three-argument constructor, which
 * normalises them. The other methods lean on that one form: an empty digit string is the test for
 * zero, and a longer string is a larger magnitude. Values come in from floats or digit strings and
 * leave as text read once by a float or long double conversion.
 */
#include "units/exact_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "console/float_chars.h"

namespace skaldor {
namespace {

// Digit strings as magnitudes, most significant digit first, all of one exponent.
int compareMagnitudes(const std::string& a, const std::string& b) {
  // Length decides first, which holds only because neither string has leading zeros; at equal
  // length the character order is the numeric order.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// One place more than the longer operand takes the last carry. When there is none, a leading zero
// stays for normalise() to drop.
std::string addMagnitudes(const std::string& a, const std::string& b) {
  std::string sum(std::max(a.size(), b.size()) + 1, '0');
  int carry = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    int digit = carry;
    if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
    if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
    sum[sum.size() - 1 - i] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  return sum;
}

// a - b for a >= b.
std::string subtractMagnitudes(const std::string& a, const std::string& b) {
  // With a >= b the last borrow is 0. Leading zeros may remain, as in 100 - 99 = "001".
  std::string difference(a.size(), '0');
  int borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int digit = (a[a.size() - 1 - i] - '0') - borrow;
    if (i < b.size()) digit -= b[b.size() - 1 - i] - '0';
    borrow = digit < 0 ? 1 : 0;
    difference[difference.size() - 1 - i] = static_cast<char>('0' + digit + 10 * borrow);
  }
  return difference;
}

}  // namespace

ExactDecimal::ExactDecimal(bool negative, std::string digits, int exponent)
    : negative_(negative), digits_(std::move(digits)), exponent_(exponent) {
  normalise();
}

// Brings equal values to one form: "01200" with exponent 0 becomes "12" with exponent 2.
void ExactDecimal::normalise() {
  const std::size_t first = digits_.find_first_not_of('0');
  // Empty or all zeros: the sign and exponent are reset too, so there is no negative zero.
  if (first == std::string::npos) {
    *this = ExactDecimal();
    return;
  }
  digits_.erase(0, first);
  const std::size_t last = digits_.find_last_not_of('0');
  // Counted before the resize, while the size still includes the trailing zeros.
  exponent_ += static_cast<int>(digits_.size() - 1 - last);
  digits_.resize(last + 1);
}

ExactDecimal ExactDecimal::ofFloat(float value) {
  // d.ddde+XX: the shortest digits that read back to the value.
  std::array<char, 32> text{};
  const auto written = writeShortestScientific(text.data(), text.data() + text.size(), value);
  const std::string_view form(text.data(), static_cast<std::size_t>(written.ptr - text.data()));
  const bool negative = form.front() == '-';
  const std::size_t e = form.find('e');
  std::string digits;
  int fractionDigits = 0;
  bool inFraction = false;
  for (const char c : form.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c == '.') {
      inFraction = true;
    } else {
      digits.push_back(c);
      if (inFraction) ++fractionDigits;
    }
  }
  const int exponent = std::atoi(std::string(form.substr(e + 1)).c_str());
  // The digits are taken as a whole number, so each one after the point lowers the exponent:
  // -1.25e-03 gives 125 and -3 - 2 = -5.
  return {negative, std::move(digits), exponent - fractionDigits};
}

ExactDecimal ExactDecimal::exactlyOf(float value) {
  if (value == 0.0f || !std::isfinite(value)) return {};
  // value = mantissa x 2^power with a whole mantissa of at most 24 bits; 2^-n is 5^n x 10^-n.
  int power = 0;
  const float fraction = std::frexp(std::fabs(value), &power);
  // frexp gives a fraction from 0.5 up to 1, and a float has 24 significant bits, so scaling by
  // 2^24 leaves nothing after the point to lose.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
  power -= 24;
  ExactDecimal result(value < 0.0f, std::to_string(mantissa), 0);
  constexpr int kChunk = 20;  // 2^20 and 5^20 keep times() far below its limit
  for (int left = std::abs(power); left > 0; left -= kChunk) {
    const int step = std::min(left, kChunk);
    std::uint64_t factor = 1;
    for (int i = 0; i < step; ++i) factor *= power > 0 ? 2 : 5;
    result = result.times(factor);
    // Lowered relative to what times() returned, since normalising may have raised it. For 0.5f,
    // 8388608 x 5^24 x 10^-24 ends as 5 x 10^-1.
    if (power < 0) result.exponent_ -= step;
  }
  return result;
}

ExactDecimal ExactDecimal::powerOfTen(int power) {
  return {false, "1", power};
}

ExactDecimal ExactDecimal::operator+(const ExactDecimal& other) const {
  if (digits_.empty()) return other;
  if (other.digits_.empty()) return *this;
  // Align both on the smaller exponent.
  const int exponent = std::min(exponent_, other.exponent_);
  // At most one operand gains zeros: 12e1 + 5e-1 becomes 1200 + 5 at exponent -1, or 1205e-1.
  const std::string a = digits_ + std::string(static_cast<std::size_t>(exponent_ - exponent), '0');
  const std::string b =
      other.digits_ + std::string(static_cast<std::size_t>(other.exponent_ - exponent), '0');
  if (negative_ == other.negative_) return {negative_, addMagnitudes(a, b), exponent};
  const int order = compareMagnitudes(a, b);
  if (order == 0) return {};
  // The larger magnitude goes first, as the subtraction requires, and gives the sign: 3 + (-5) is
  // -(5 - 3).
  return order > 0 ? ExactDecimal(negative_, subtractMagnitudes(a, b), exponent)
                   : ExactDecimal(other.negative_, subtractMagnitudes(b, a), exponent);
}

ExactDecimal ExactDecimal::operator-(const ExactDecimal& other) const {
  ExactDecimal negated = other;
  // Zero is not negated, or 0 - 0 would return a zero marked negative.
  if (!negated.digits_.empty()) negated.negative_ = !negated.negative_;
  return *this + negated;
}

ExactDecimal ExactDecimal::times(std::uint64_t factor) const {
  if (digits_.empty() || factor == 0) return {};
  std::string product;
  std::uint64_t carry = 0;
  for (std::size_t i = digits_.size(); i-- > 0;) {
    // factor stays far below 2^64 / 10 for the sweep's counts.
    const std::uint64_t digit = static_cast<std::uint64_t>(digits_[i] - '0') * factor + carry;
    product.push_back(static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  // The carry can be several digits long, as the factor is not a single digit: 12 x 25 leaves a
  // carry of 3 after "00", reversed to "300".
  for (; carry > 0; carry /= 10) product.push_back(static_cast<char>('0' + carry % 10));
  std::reverse(product.begin(), product.end());
  return {negative_, std::move(product), exponent_};
}

ExactDecimal ExactDecimal::times(const ExactDecimal& other) const {
  if (digits_.empty() || other.digits_.empty()) return {};
  // Schoolbook multiplication, least significant digit first.
  std::vector<int> product(digits_.size() + other.digits_.size(), 0);
  for (std::size_t i = 0; i < digits_.size(); ++i) {
    const int a = digits_[digits_.size() - 1 - i] - '0';
    for (std::size_t j = 0; j < other.digits_.size(); ++j) {
      // Columns are summed without carrying; each term is at most 81, so an int has room for
      // millions of digits.
      product[i + j] += a * (other.digits_[other.digits_.size() - 1 - j] - '0');
    }
  }
  std::string digits;
  int carry = 0;
  for (const int column : product) {
    const int sum = column + carry;
    digits.push_back(static_cast<char>('0' + sum % 10));
    carry = sum / 10;
  }
  for (; carry > 0; carry /= 10) digits.push_back(static_cast<char>('0' + carry % 10));
  std::reverse(digits.begin(), digits.end());
  return {negative_ != other.negative_, std::move(digits), exponent_ + other.exponent_};
}

// Long division, one digit at a time: 1 / 8 yields "0125" after three added zeros, hence 125e-3.
ExactDecimal ExactDecimal::dividedBy(std::uint64_t divisor) const {
  if (digits_.empty()) return {};
  std::string quotient;
  std::uint64_t remainder = 0;
  int significant = 0;
  const auto nextDigit = [&](int digit) {
    // remainder < divisor, so remainder x 10 + 9 stays within 64 bits for any divisor the
    // program uses (far below 2^64 / 10).
    remainder = remainder * 10 + static_cast<std::uint64_t>(digit);
    const auto q = static_cast<char>('0' + remainder / divisor);
    remainder %= divisor;
    // Leading zeros do not count towards the limit, so a small quotient keeps as many significant
    // digits as a large one.
    if (q != '0' || significant > 0) ++significant;
    quotient.push_back(q);
  };
  // All the digits of the dividend are used, even past kQuotientDigits; the limit applies only to
  // the zeros added after them.
  for (const char c : digits_) nextDigit(c - '0');
  int extraDigits = 0;
  for (; remainder != 0 && significant < kQuotientDigits; ++extraDigits) nextDigit(0);
  if (remainder != 0) {
    // Without this digit, a quotient just above a halfway point could look like an exact tie and
    // round to the wrong side.
    quotient.push_back('1');  // the rest, below the last digit kept
    ++extraDigits;
  }
  return {negative_, std::move(quotient), exponent_ - extraDigits};
}

int ExactDecimal::sign() const {
  if (digits_.empty()) return 0;
  return negative_ ? -1 : 1;
}

std::optional<std::int64_t> ExactDecimal::wholeNumber() const {
  if (digits_.empty()) return 0;
  // With no trailing zeros kept, a negative exponent means a real fraction. Eighteen digits fit in
  // 64 bits, so the loops below cannot overflow.
  if (exponent_ < 0 || digits_.size() + static_cast<std::size_t>(exponent_) > 18) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char c : digits_) value = value * 10 + (c - '0');
  for (int i = 0; i < exponent_; ++i) value *= 10;
  return negative_ ? -value : value;
}

std::string ExactDecimal::scientificText() const {
  // For zero this would have no digits before the "e", so callers return early.
  return (negative_ ? "-" : "") + digits_ + "e" + std::to_string(exponent_);
}

long double ExactDecimal::nearestLongDouble() const {
  if (digits_.empty()) return 0.0L;
  return std::strtold(scientificText().c_str(), nullptr);
}

float ExactDecimal::nearestFloat() const {
  if (digits_.empty()) return 0.0f;
  std::string text = scientificText();
  float value = 0.0f;
  const auto [end, error] = readFloat(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Past either end of the float range: an infinity, or a zero that keeps the sign.
    const bool large = exponent_ + static_cast<int>(digits_.size()) > 0;
    // The error is the same at both ends, so the size decides: 1e40 has 40 + 1 > 0 and is too
    // large, 5e-60 has -60 + 1 and is too small.
    const float magnitude = large ? std::numeric_limits<float>::infinity() : 0.0f;
    return negative_ ? -magnitude : magnitude;
  }
  return value;
}

}  // namespace skaldor
