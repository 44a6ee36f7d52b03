/*
 * Turns floats into text in three ways: the shortest digits, the same digits without an exponent
 * where the size allows, and the screen's picture stripped of its leading blanks. The second
 * starts from the first and rebuilds it only when that holds an exponent.
 */
#include "cli/number_text.h"

#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

#include "console/float_chars.h"
#include "console/number_format.h"

namespace skaldor::cli {

std::string shortestText(float value) {
  std::array<char, 32> text{};
  const auto result = writeShortest(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

std::string typedText(float value) {
  std::string shortest = shortestText(value);
  // Infinities and NaN have no 'e' either, so they leave here.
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
  // std::from_chars takes a minus but no plus, so a plus is stepped over.
  std::from_chars(form.data() + e + 1 + (form[e + 1] == '+' ? 1 : 0), form.data() + form.size(),
                  exponent);
  // The decimal point falls after `point` digits.
  const int point = exponent + 1;
  constexpr int kLargestPoint = 21;   // 1e21 and above take an exponent
  constexpr int kSmallestPoint = -5;  // so do values below 0.000001
  // 1e+20 has exponent 20 and point 21, so it becomes 1 and 20 zeros; 1e-06 has point -5 and
  // becomes 0.000001, while 1e-07 keeps its exponent.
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

std::string shownFigure(float value) {
  const std::string picture = formatPicture(value);
  return picture.substr(picture.find_first_not_of(' '));
}

}  // namespace skaldor::cli
