#include "link/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "console/float_chars.h"
#include "console/number_format.h"

namespace skaldor::link {

namespace {

// A whole number, not negative zero, that the common forms write in plain digits: the usual
// gains and entries, and far cheaper to write than any float.
bool isSmallWhole(float value, float below) {
  return std::fabs(value) < below && value == std::trunc(value) &&
         !(value == 0.0f && std::signbit(value));
}

}  // namespace

std::string shortestText(float value) {
  // Below 100000 the shortest form of a whole number is its digits (a tie with the exponent
  // form, at 10000, goes to the digits).
  if (isSmallWhole(value, 100000.0f)) return std::to_string(static_cast<int>(value));
  std::array<char, 32> text{};
  const auto result = writeShortest(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

std::string typedText(float value) {
  std::string shortest = shortestText(value);
  if (shortest.find('e') == std::string::npos) return shortest;
  // d.ddde+XX, the shortest digits.
  std::array<char, 32> text{};
  const auto result = writeShortestScientific(text.data(), text.data() + text.size(), value);
  const std::string_view form(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
  const bool negative = form.front() == '-';
  const std::size_t e = form.find('e');
  std::string digits;
  for (const char c : form.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::from_chars(form.data() + e + 1 + (form[e + 1] == '+' ? 1 : 0), form.data() + form.size(),
                  exponent);
  // The decimal point falls after `point` digits.
  const int point = exponent + 1;
  constexpr int kLargestPoint = 21;   // 1e21 and above take an exponent
  constexpr int kSmallestPoint = -5;  // so do values below 0.000001
  if (point > kLargestPoint || point < kSmallestPoint) return shortest;
  const auto count = static_cast<int>(digits.size());
  std::string plain = negative ? "-" : "";
  if (point <= 0) {
    plain += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= count) {
    plain += digits + std::string(static_cast<std::size_t>(point - count), '0');
  } else {
    plain += digits.substr(0, static_cast<std::size_t>(point)) + "." +
             digits.substr(static_cast<std::size_t>(point));
  }
  return plain;
}

namespace {

// "-12.5", "0.03", "250": an optional minus, then digits with no leading zero but the one before
// a point, a point and digits not ending in 0; at most 6 significant digits, not all zeros, and
// no more than 5 zeros between the point and the first of them. Such a decimal is the shortest
// that reads back to its float: two decimals of 6 digits lie farther apart than a float's step,
// so no shorter one rounds to the same float.
bool isTypedForm(std::string_view text) {
  constexpr int kMostDigits = 6;
  constexpr int kMostLeadingZeros = 5;  // typedText writes 0.000001 in digits, not 0.0000001
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  const std::size_t start = i;
  int significant = 0;
  int leadingZeros = 0;
  bool nonZero = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      if (point || i == start || i + 1 == text.size()) return false;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    // A leading zero only as the whole integer part: "0.5", never "05".
    if (c == '0' && !point && !nonZero && i + 1 < text.size() && text[i + 1] != '.') return false;
    if (c != '0') nonZero = true;
    if (nonZero) ++significant;
    if (!nonZero && point && ++leadingZeros > kMostLeadingZeros) return false;
  }
  if (i == start || !nonZero || significant > kMostDigits) return false;
  return !point || text.back() != '0';
}

}  // namespace

std::string typedTextOf(std::string_view typed, float value) {
  if (isTypedForm(typed)) return std::string(typed);
  return typedText(value);
}

std::string shownFigure(float value) {
  // Below 1000 the picture of a whole number is its digits and ".0", without a "%".
  if (isSmallWhole(value, 1000.0f)) return std::to_string(static_cast<int>(value)) + ".0";
  const std::string picture = formatPicture(value);
  return picture.substr(picture.find_first_not_of(' '));
}

}  // namespace skaldor::link
