#include "console/text_value.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "model/numeric_error.h"

namespace skaldor {
namespace {

// Digits beyond this many significant ones only move the decimal point.
constexpr int kCountedDigits = 18;

// Any power of ten beyond this puts 18 digits far outside float range either way.
constexpr std::int64_t kPowerLimit = 100000;

// Exponent digits stop adding up here: far past any digit count a text in memory can make up for,
// and far from overflowing the sum with it.
constexpr std::int64_t kExponentLimit = 1000000000000000;

// Hands out the characters of a text that count, letters as capitals. Blanks, tabs, line feeds and
// carriage returns never count, wherever they stand.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The next character that counts; 0 past the end, which ends a number like a typed 0 does.
  char peek() {
    while (pos_ < text_.size() && isSkipped(text_[pos_])) ++pos_;
    if (pos_ == text_.size()) return '\0';
    char c = text_[pos_];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }

  // Consumes the character peek() returned.
  void take() { ++pos_; }

 private:
  static bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digit's value in base `radix` (8 or 16), or -1 when it is not one.
int radixDigit(char c, int radix) {
  if (c >= '0' && c <= '7') return c - '0';
  if (radix == 16 && (c == '8' || c == '9')) return c - '0';
  if (radix == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A type mark where the number ends: "%" asks for a 16-bit whole number, "&" for a 32-bit one,
// "!" and "#" ask for nothing. `whole` is the number's value when it was written with digits alone.
void checkTypeMark(char mark, std::optional<std::int64_t> whole) {
  bool fits = true;
  if (mark == '%') fits = whole && *whole >= INT16_MIN && *whole <= INT16_MAX;
  if (mark == '&') fits = whole && *whole >= INT32_MIN && *whole <= INT32_MAX;
  if (!fits) throw NumericError(NumericFault::kTypeMismatch);
}

// "&H" hex, "&O" or "&" octal, the "&" already taken. A result that fits in 16 bits reads as a
// signed 16-bit number, one that fits in 32 bits as a signed 32-bit number; beyond that the
// number is too large for any whole type and overflows.
float readRadixNumber(Reader& reader) {
  int radix = 8;
  if (reader.peek() == 'H') {
    radix = 16;
    reader.take();
  } else if (reader.peek() == 'O') {
    reader.take();
  }
  std::uint64_t value = 0;
  bool hasDigit = false;
  for (int d; (d = radixDigit(reader.peek(), radix)) >= 0; reader.take()) {
    value = value * radix + d;
    if (value > UINT32_MAX) throw NumericError(NumericFault::kOverflow);
    hasDigit = true;
  }
  std::int32_t result =
      value <= UINT16_MAX ? static_cast<std::int16_t>(value) : static_cast<std::int32_t>(value);
  checkTypeMark(reader.peek(), hasDigit ? std::optional<std::int64_t>(result) : std::nullopt);
  return static_cast<float>(result);
}

// A decimal number as written: value = (-1 if negative) * digits * 10^(scale + exponent).
struct DecimalNumber {
  bool negative = false;
  bool hasDigit = false;
  bool hasPoint = false;
  bool hasExponent = false;
  char digits[kCountedDigits] = {};  // the counted digits, the first one non-zero
  int digitCount = 0;
  std::int64_t scale = 0;
  std::int64_t exponent = 0;

  // The value when written with digits alone; nullopt otherwise or when too large to matter.
  std::optional<std::int64_t> whole() const {
    if (!hasDigit || hasPoint || hasExponent || scale > 0) return std::nullopt;
    std::int64_t value = 0;
    for (int i = 0; i < digitCount; ++i) value = value * 10 + (digits[i] - '0');
    return negative ? -value : value;
  }
};

void readMantissa(Reader& reader, DecimalNumber& number) {
  for (char c; (c = reader.peek()) != '\0'; reader.take()) {
    if (c == '.') {
      if (number.hasPoint) return;
      number.hasPoint = true;
      continue;
    }
    if (!isDigit(c)) return;
    number.hasDigit = true;
    if (number.digitCount == 0 && c == '0') {
      if (number.hasPoint) --number.scale;
    } else if (number.digitCount < kCountedDigits) {
      number.digits[number.digitCount++] = c;
      if (number.hasPoint) --number.scale;
    } else if (!number.hasPoint) {
      ++number.scale;
    }
  }
}

void readExponent(Reader& reader, DecimalNumber& number) {
  char letter = reader.peek();
  if (letter != 'E' && letter != 'D') return;
  reader.take();
  number.hasExponent = true;
  bool negative = false;
  if (reader.peek() == '+' || reader.peek() == '-') {
    negative = reader.peek() == '-';
    reader.take();
  }
  for (char c; isDigit(c = reader.peek()); reader.take()) {
    if (number.exponent < kExponentLimit) number.exponent = number.exponent * 10 + (c - '0');
  }
  if (negative) number.exponent = -number.exponent;
}

// Rounds the decimal value once, straight to float, so no intermediate type can round it first.
float toFloat(const DecimalNumber& number) {
  if (number.digitCount == 0) return 0.0f;
  std::int64_t power = number.scale + number.exponent;
  if (power > kPowerLimit) power = kPowerLimit;
  if (power < -kPowerLimit) power = -kPowerLimit;
  char text[kCountedDigits + 24];
  std::snprintf(text, sizeof text, "%.*se%lld", number.digitCount, number.digits,
                static_cast<long long>(power));
  float magnitude = std::strtof(text, nullptr);
  // Round to nearest reaches infinity exactly from 2^128 - 2^103 up.
  if (std::isinf(magnitude)) throw NumericError(NumericFault::kOverflow);
  // An underflow to zero gives plain 0, like any other zero, never a negative zero.
  if (magnitude == 0.0f) return 0.0f;
  return number.negative ? -magnitude : magnitude;
}

}  // namespace

float textValue(std::string_view text) {
  Reader reader(text);
  if (reader.peek() == '&') {
    reader.take();
    return readRadixNumber(reader);
  }
  DecimalNumber number;
  if (reader.peek() == '+' || reader.peek() == '-') {
    number.negative = reader.peek() == '-';
    reader.take();
  }
  readMantissa(reader, number);
  readExponent(reader, number);
  checkTypeMark(reader.peek(), number.whole());
  return toFloat(number);
}

}  // namespace skaldor
