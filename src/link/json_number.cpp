#include "link/json_number.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/float_chars.h"

namespace skaldor::link {
namespace {

// A positive decimal: `count` digits, the first not 0, times 10 to the `exponent`.
struct Decimal {
  std::array<char, 24> digits{};
  int count = 0;
  int exponent = 0;
};

// --- The digits Grisu2 finds for a double (Loitsch, "Printing Floating-Point Numbers Quickly and
// Accurately with Integers", PLDI 2010), step for step as the program's JSON has found them: a
// 64-bit approximation of the double and of the middles between it and its neighbours, scaled by
// a power of ten into a range where its integral part fits 32 bits, the digits of the upper
// middle made until they lie between the two, then moved towards the double.

// f times 2 to the e.
struct Binary {
  std::uint64_t f = 0;
  int e = 0;
};

// The upper 64 bits of the product, rounded half up.
Binary multiply(Binary x, Binary y) {
  constexpr std::uint64_t kLow = 0xFFFFFFFFU;
  const std::uint64_t xLow = x.f & kLow;
  const std::uint64_t xHigh = x.f >> 32U;
  const std::uint64_t yLow = y.f & kLow;
  const std::uint64_t yHigh = y.f >> 32U;
  const std::uint64_t lowLow = xLow * yLow;
  const std::uint64_t lowHigh = xLow * yHigh;
  const std::uint64_t highLow = xHigh * yLow;
  const std::uint64_t highHigh = xHigh * yHigh;
  const std::uint64_t middle =
      (lowLow >> 32U) + (lowHigh & kLow) + (highLow & kLow) + (std::uint64_t{1} << 31U);
  return {highHigh + (lowHigh >> 32U) + (highLow >> 32U) + (middle >> 32U), x.e + y.e + 64};
}

Binary normalized(Binary x) {
  while ((x.f >> 63U) == 0) {
    x.f <<= 1U;
    --x.e;
  }
  return x;
}

// 10 to the k as f times 2 to the e, f the 64 bits nearest, every 8th k. These cover the doubles
// from 1e-60 to 1e52, beyond every double that a float's text names.
struct CachedPower {
  std::uint64_t f;
  int e;
  int k;
};
constexpr int kFirstCachedPower = -44;
constexpr int kCachedPowerStep = 8;
constexpr std::array<CachedPower, 14> kCachedPowers = {{
    {0xE45C10C42A2B3B06, -210, -44},
    {0xAA242499697392D3, -183, -36},
    {0xFD87B5F28300CA0E, -157, -28},
    {0xBCE5086492111AEB, -130, -20},
    {0x8CBCCC096F5088CC, -103, -12},
    {0xD1B71758E219652C, -77, -4},
    {0x9C40000000000000, -50, 4},
    {0xE8D4A51000000000, -24, 12},
    {0xAD78EBC5AC620000, 3, 20},
    {0x813F3978F8940984, 30, 28},
    {0xC097CE7BC90715B3, 56, 36},
    {0x8F7E32CE7BEA5C70, 83, 44},
    {0xD5D238A4ABE98068, 109, 52},
    {0x9F4F2726179A2245, 136, 60},
}};

// The range the scaled exponent lies in: the integral part fits 32 bits, ten times the
// fractional part 64.
constexpr int kAlpha = -60;

// The cached power c for which c times 2 to the e has its exponent between -60 and -32.
const CachedPower& cachedPowerFor(int e) {
  // k = ceil((kAlpha - e - 1) * log10(2)), with log10(2) as 78913 / 2^18.
  const int f = kAlpha - e - 1;
  const int k = (f * 78913) / (1 << 18) + static_cast<int>(f > 0);
  const int index = (k - kFirstCachedPower + kCachedPowerStep - 1) / kCachedPowerStep;
  return kCachedPowers.at(static_cast<std::size_t>(index));
}

constexpr std::array<std::uint32_t, 10> kPowersOfTen32 = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The decimal digits of n, the first not 0 (but for n = 0), and their count; divisions by the
// constant 10, which the compiler makes multiplications.
int digitsOf(std::uint32_t n, std::array<char, 10>& digits) {
  std::array<char, 10> reversed{};
  int count = 0;
  do {
    reversed[static_cast<std::size_t>(count++)] = static_cast<char>(n % 10);
    n /= 10;
  } while (n != 0);
  for (int i = 0; i < count; ++i) {
    digits[static_cast<std::size_t>(i)] = reversed[static_cast<std::size_t>(count - 1 - i)];
  }
  return count;
}

// Moves the last digit down by one while that takes the number nearer to the double, staying
// above the lower middle.
void roundTowards(Decimal& out, std::uint64_t distance, std::uint64_t delta, std::uint64_t rest,
                  std::uint64_t unit) {
  while (rest < distance && delta - rest >= unit &&
         (rest + unit < distance || distance - rest > rest + unit - distance)) {
    --out.digits[static_cast<std::size_t>(out.count - 1)];
    rest += unit;
  }
}

// The digits of the upper middle `plus` until they lie above `minus`, then rounded towards `w`.
void generateDigits(Decimal& out, Binary minus, Binary w, Binary plus) {
  std::uint64_t delta = plus.f - minus.f;
  std::uint64_t distance = plus.f - w.f;
  const int shift = -plus.e;
  const std::uint64_t one = std::uint64_t{1} << static_cast<unsigned>(shift);
  auto integral = static_cast<std::uint32_t>(plus.f >> static_cast<unsigned>(shift));
  std::uint64_t fraction = plus.f & (one - 1);
  const auto put = [&](std::uint64_t digit) {
    out.digits[static_cast<std::size_t>(out.count++)] = static_cast<char>('0' + digit);
  };

  std::array<char, 10> integralDigits{};
  const int count = digitsOf(integral, integralDigits);
  for (int i = 0; i < count; ++i) {
    const char digit = integralDigits[static_cast<std::size_t>(i)];
    const int n = count - 1 - i;  // the digits after this one
    const std::uint32_t power = kPowersOfTen32[static_cast<std::size_t>(n)];
    put(static_cast<std::uint64_t>(digit));
    integral -= static_cast<std::uint32_t>(digit) * power;
    const std::uint64_t rest = (std::uint64_t{integral} << static_cast<unsigned>(shift)) + fraction;
    if (rest <= delta) {
      out.exponent += n;
      roundTowards(out, distance, delta, rest,
                   std::uint64_t{power} << static_cast<unsigned>(shift));
      return;
    }
  }
  for (int m = 0;;) {
    fraction *= 10;
    put(fraction >> static_cast<unsigned>(shift));
    fraction &= one - 1;
    ++m;
    delta *= 10;
    distance *= 10;
    if (fraction <= delta) {
      out.exponent -= m;
      roundTowards(out, distance, delta, fraction, one);
      return;
    }
  }
}

// Grisu2's digits for a positive finite double.
Decimal grisuDigits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  constexpr std::uint64_t kHidden = std::uint64_t{1} << 52U;
  constexpr int kBias = 1075;
  const std::uint64_t biased = bits >> 52U;
  const std::uint64_t fraction = bits & (kHidden - 1);
  const Binary v = biased == 0 ? Binary{fraction, 1 - kBias}
                               : Binary{fraction + kHidden, static_cast<int>(biased) - kBias};
  // The middles between the double and its neighbours; the one below is nearer at a power of two.
  const bool lowerIsCloser = fraction == 0 && biased > 1;
  const Binary plus = normalized({2 * v.f + 1, v.e - 1});
  Binary minus = lowerIsCloser ? Binary{4 * v.f - 1, v.e - 2} : Binary{2 * v.f - 1, v.e - 1};
  minus = {minus.f << static_cast<unsigned>(minus.e - plus.e), plus.e};

  const CachedPower& power = cachedPowerFor(plus.e);
  const Binary scale{power.f, power.e};
  const Binary w = multiply(normalized(v), scale);
  const Binary scaledMinus = multiply(minus, scale);
  const Binary scaledPlus = multiply(plus, scale);
  Decimal out;
  out.exponent = -power.k;
  // One unit in from each end for the error of the approximations.
  generateDigits(out, {scaledMinus.f + 1, scaledMinus.e}, w, {scaledPlus.f - 1, scaledPlus.e});
  return out;
}

// --- The shortest text of the float, read as a decimal; where that decimal is a double itself,
// those are Grisu2's digits for it, and no double needs to be made.

constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::array<std::uint64_t, 23> kPowersOfFive = [] {
  std::array<std::uint64_t, 23> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();
constexpr std::uint64_t kLargestExactWhole = std::uint64_t{1} << 53U;

// "123.45", "0.0001", "1.5e-07", "33555512": its digits without the point and the zeros at either
// end, and the whole number they make.
Decimal readText(const char* first, const char* last, std::uint64_t& whole) {
  Decimal out;
  whole = 0;
  int fractionDigits = 0;
  bool point = false;
  const char* at = first;
  for (; at != last && *at != 'e'; ++at) {
    if (*at == '.') {
      point = true;
      continue;
    }
    if (point) ++fractionDigits;
    if (*at == '0' && out.count == 0) continue;
    out.digits[static_cast<std::size_t>(out.count++)] = *at;
    whole = whole * 10 + static_cast<std::uint64_t>(*at - '0');
  }
  int exponent = 0;
  if (at != last) {
    const bool negative = at[1] == '-';
    for (at += 2; at != last; ++at) exponent = exponent * 10 + (*at - '0');
    if (negative) exponent = -exponent;
  }
  out.exponent = exponent - fractionDigits;
  while (out.digits[static_cast<std::size_t>(out.count - 1)] == '0') {
    --out.count;
    ++out.exponent;
    whole /= 10;
  }
  return out;
}

// Whether whole times 10 to the exponent is a double exactly.
bool isExactDouble(std::uint64_t whole, int exponent) {
  if (exponent >= 0) {
    return exponent < static_cast<int>(kPowersOfFive.size()) &&
           whole <= kLargestExactWhole / kPowersOfFive[static_cast<std::size_t>(exponent)];
  }
  return -exponent < static_cast<int>(kPowersOfFive.size()) &&
         whole % kPowersOfFive[static_cast<std::size_t>(-exponent)] == 0;
}

// The double nearest to the decimal: one correctly rounded operation where both are doubles
// exactly (Clinger's fast path), else the text read.
double nearestDouble(std::uint64_t whole, int exponent, const char* first, const char* last) {
  if (whole <= kLargestExactWhole && exponent > -static_cast<int>(kPowersOfTen.size()) &&
      exponent < static_cast<int>(kPowersOfTen.size())) {
    const auto digits = static_cast<double>(whole);
    return exponent >= 0 ? digits * kPowersOfTen[static_cast<std::size_t>(exponent)]
                         : digits / kPowersOfTen[static_cast<std::size_t>(-exponent)];
  }
  double value = 0.0;
  readDouble(first, last, value);
  return value;
}

Decimal jsonDigits(float positive) {
  std::array<char, 32> text{};
  const char* end = writeShortest(text.data(), text.data() + text.size(), positive).ptr;
  std::uint64_t whole = 0;
  const Decimal shortest = readText(text.data(), end, whole);
  if (isExactDouble(whole, shortest.exponent)) return shortest;
  return grisuDigits(nearestDouble(whole, shortest.exponent, text.data(), end));
}

// --- The layout: as printf's %g with ".0" after a whole number, fixed for a point from 4 places
// before the first digit up to 15 after it.

constexpr int kLeastFixedPoint = -3;
constexpr int kMostFixedPoint = 15;

char* put(char* out, const char* text, int count) {
  std::memcpy(out, text, static_cast<std::size_t>(count));
  return out + count;
}

char* putZeros(char* out, int count) {
  std::memset(out, '0', static_cast<std::size_t>(count));
  return out + count;
}

char* layOut(char* out, const Decimal& number) {
  const char* digits = number.digits.data();
  const int count = number.count;
  const int point = count + number.exponent;  // the digits before the decimal point
  if (point >= count && point <= kMostFixedPoint) {
    out = putZeros(put(out, digits, count), point - count);
    return put(out, ".0", 2);
  }
  if (point > 0 && point <= kMostFixedPoint) {
    out = put(out, digits, point);
    *out++ = '.';
    return put(out, digits + point, count - point);
  }
  if (point >= kLeastFixedPoint && point <= 0) {
    out = putZeros(put(out, "0.", 2), -point);
    return put(out, digits, count);
  }
  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    out = put(out, digits + 1, count - 1);
  }
  *out++ = 'e';
  int exponent = point - 1;
  *out++ = exponent < 0 ? '-' : '+';
  exponent = std::abs(exponent);
  if (exponent >= 100) *out++ = static_cast<char>('0' + exponent / 100);
  *out++ = static_cast<char>('0' + exponent / 10 % 10);
  *out++ = static_cast<char>('0' + exponent % 10);
  return out;
}

}  // namespace

char* writeJsonNumber(char* first, float value) {
  if (!std::isfinite(value)) return put(first, "null", 4);
  if (std::signbit(value)) *first++ = '-';
  if (value == 0.0f) return put(first, "0.0", 3);
  return layOut(first, jsonDigits(std::fabs(value)));
}

void appendJsonNumber(std::string& out, float value) {
  std::array<char, kJsonNumberRoom> text{};
  out.append(text.data(), writeJsonNumber(text.data(), value));
}

}  // namespace skaldor::link
