#include "console/text_value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "console/float_chars.h"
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

  // True when nothing but blanks is left; a character 0 still in the text is not the end.
  bool atEnd() {
    peek();
    return pos_ == text_.size();
  }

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

// A type mark where the number ends: "%" asks for a 16-bit whole number, "&" for a signed 32-bit
// one, "!" and "#" ask for nothing. `whole` is the number's value when it was written with digits
// alone (nullopt as well when it is too large for any of them).
void checkTypeMark(char mark, std::optional<std::int64_t> whole) {
  bool fits = true;
  if (mark == '%') fits = whole && *whole >= INT16_MIN && *whole <= INT16_MAX;
  if (mark == '&') fits = whole && *whole >= INT32_MIN && *whole <= INT32_MAX;
  if (!fits) throw NumericError(NumericFault::kTypeMismatch);
}

// The digits of a "&" number as a binary fraction: value = (leading | sticky) x 2^shift. The
// leading bits are kept exactly up to far more than a float holds; of the bits after them only
// whether any is set counts, which is all rounding to a float needs.
class RadixValue {
 public:
  void append(int digit, int bitsPerDigit) {
    if (leading_ < kKeptLimit) {
      leading_ = (leading_ << bitsPerDigit) | static_cast<std::uint64_t>(digit);
    } else {
      sticky_ = sticky_ || digit != 0;
      shift_ = std::min(shift_ + bitsPerDigit, kShiftLimit);
    }
  }

  // The whole number when it fits in 63 bits.
  std::optional<std::int64_t> exact() const {
    if (shift_ != 0 || leading_ > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(leading_);
  }

  // Rounded once to the nearest float: the sticky bit lies far below the rounding point, so
  // setting the lowest bit for it decides ties and nothing else; scaling by 2^shift is exact up
  // to the overflow to infinity.
  float rounded() const {
    const auto leading = static_cast<float>(leading_ | (sticky_ ? 1 : 0));
    return std::ldexp(leading, shift_);
  }

 private:
  static constexpr std::uint64_t kKeptLimit = std::uint64_t{1} << 56;  // room for one more digit
  static constexpr int kShiftLimit = 1024;  // far past the float range; the sum stays small
  std::uint64_t leading_ = 0;
  bool sticky_ = false;
  int shift_ = 0;
};

// The digits of an "&H" hex, "&O" or "&" octal number, the "&" already taken.
struct RadixNumber {
  RadixValue value;
  bool hasDigit = false;
};

void readRadixDigits(Reader& reader, RadixNumber& number) {
  int radix = 8;
  if (reader.peek() == 'H') {
    radix = 16;
    reader.take();
  } else if (reader.peek() == 'O') {
    reader.take();
  }
  const int bitsPerDigit = radix == 16 ? 4 : 3;
  for (int d; (d = radixDigit(reader.peek(), radix)) >= 0; reader.take()) {
    number.value.append(d, bitsPerDigit);
    number.hasDigit = true;
  }
}

// The whole number the digits spell, rounded once to a float. A number that fits in 16 bits
// reads as a signed 16-bit number.
float radixToFloat(const RadixNumber& number, char mark) {
  std::optional<std::int64_t> whole = number.value.exact();
  const bool sixteenBits = whole && *whole <= UINT16_MAX;
  if (sixteenBits) whole = static_cast<std::int16_t>(*whole);
  checkTypeMark(mark, number.hasDigit ? whole : std::nullopt);
  if (sixteenBits) return static_cast<float>(*whole);
  const float result = number.value.rounded();
  // Round to nearest reaches infinity exactly from 2^128 - 2^103 up.
  if (std::isinf(result)) throw NumericError(NumericFault::kOverflow);
  return result;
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
  const std::int64_t power = std::clamp(number.scale + number.exponent, -kPowerLimit, kPowerLimit);
  // The counted digits, "e" and the power: a text readFloat reads the same in any locale.
  std::array<char, kCountedDigits + 1 + std::numeric_limits<std::int64_t>::digits10 + 2> text{};
  char* end = std::copy_n(number.digits, number.digitCount, text.data());
  *end++ = 'e';
  end = std::to_chars(end, text.data() + text.size(), power).ptr;
  float magnitude = 0.0f;
  if (readFloat(text.data(), end, magnitude).ec == std::errc::result_out_of_range) {
    // Out of range either way: too large from 2^128 - 2^103 up (round to nearest reaches
    // infinity exactly there), or below half the smallest float, which is plain 0.
    const std::int64_t firstDigitPower = power + number.digitCount - 1;
    if (firstDigitPower > 0) throw NumericError(NumericFault::kOverflow);
    return 0.0f;
  }
  // An underflow to zero gives plain 0, like any other zero, never a negative zero.
  if (magnitude == 0.0f) return 0.0f;
  return number.negative ? -magnitude : magnitude;
}

bool isTypeMark(char c) {
  return c == '!' || c == '#' || c == '%' || c == '&';
}

// What a text spells, read to the end of its number but not yet checked or rounded.
struct SpelledNumber {
  bool isRadix = false;
  RadixNumber radix;
  DecimalNumber decimal;
  char mark = '\0';        // the character where the number ends
  bool wholeText = false;  // nothing but blanks after the number and a type mark
};

SpelledNumber spell(std::string_view text) {
  Reader reader(text);
  SpelledNumber spelled;
  if (reader.peek() == '&') {
    reader.take();
    spelled.isRadix = true;
    readRadixDigits(reader, spelled.radix);
  } else {
    if (reader.peek() == '+' || reader.peek() == '-') {
      spelled.decimal.negative = reader.peek() == '-';
      reader.take();
    }
    readMantissa(reader, spelled.decimal);
    readExponent(reader, spelled.decimal);
  }
  spelled.mark = reader.peek();
  if (isTypeMark(spelled.mark)) reader.take();
  spelled.wholeText = reader.atEnd();
  return spelled;
}

float valueOf(const SpelledNumber& spelled) {
  if (spelled.isRadix) return radixToFloat(spelled.radix, spelled.mark);
  checkTypeMark(spelled.mark, spelled.decimal.whole());
  return toFloat(spelled.decimal);
}

bool isOneNumber(const SpelledNumber& spelled) {
  const bool hasDigit = spelled.isRadix ? spelled.radix.hasDigit : spelled.decimal.hasDigit;
  return hasDigit && spelled.wholeText;
}

}  // namespace

float textValue(std::string_view text) {
  return valueOf(spell(text));
}

std::optional<float> oneNumberValue(std::string_view text) {
  const SpelledNumber spelled = spell(text);
  if (!isOneNumber(spelled)) return std::nullopt;
  return valueOf(spelled);
}

std::optional<SpelledDecimal> spelledDecimal(std::string_view text) {
  const SpelledNumber spelled = spell(text);
  SpelledDecimal value;
  if (spelled.isRadix) {
    std::optional<std::int64_t> whole = spelled.radix.value.exact();
    if (!whole) return std::nullopt;
    if (*whole <= UINT16_MAX) whole = static_cast<std::int16_t>(*whole);
    value.negative = *whole < 0;
    if (*whole != 0) value.digits = std::to_string(value.negative ? -*whole : *whole);
    return value;
  }
  const DecimalNumber& decimal = spelled.decimal;
  value.negative = decimal.negative;
  value.digits.assign(decimal.digits, static_cast<std::size_t>(decimal.digitCount));
  value.power = std::clamp(decimal.scale + decimal.exponent, -kPowerLimit, kPowerLimit);
  return value;
}

bool spellsOneNumber(std::string_view text) {
  return isOneNumber(spell(text));
}

}  // namespace skaldor
