/*
 * Appends text and coordinates to a string in the form map files take. Text is walked one UTF-8
 * character at a time, and degrees are written from an integer count of ten-millionths, so they
 * never show an exponent.
 */
#include "link/map_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/utf8.h"

namespace skaldor::link {
namespace {

void appendEscapedByte(std::string& out, char byte) {
  const auto spelled = escapedByte(static_cast<unsigned char>(byte));
  out.append(spelled.data(), spelled.size());
}

}  // namespace

void appendXmlText(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = utf8CharacterLength(text);
    const char c = text.front();
    if (length == 0) {
      appendEscapedByte(out, c);
      // Only the one bad byte is skipped, since the next may begin a whole character.
      text.remove_prefix(1);
      continue;
    }
    if (length > 1) {
      out += text.substr(0, length);
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c < ' ' && c != '\t' && c != '\n' && c != '\r') {
      appendEscapedByte(out, c);
    } else {
      out += c;
    }
    text.remove_prefix(length);
  }
}

void appendDegrees(std::string& out, double degrees) {
  constexpr long double kScale = 1e7L;
  // Rounding comes before the sign test, so a tiny negative gives "0", not "-0". -122.6 becomes
  // -1226000000, then "-", 122 and 6000000, written "-122.6".
  auto units = static_cast<std::int64_t>(std::llround(static_cast<long double>(degrees) * kScale));
  if (units < 0) {
    out += '-';
    units = -units;
  }
  const std::int64_t whole = units / 10000000;
  std::int64_t fraction = units % 10000000;
  out += std::to_string(whole);
  if (fraction == 0) return;
  std::array<char, 7> digits{};
  for (std::size_t i = digits.size(); i-- > 0;) {
    digits[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  // The fraction is not 0 here, so trimming zeros stops at a digit.
  std::size_t length = digits.size();
  while (digits[length - 1] == '0') --length;
  out += '.';
  out.append(digits.data(), length);
}

}  // namespace skaldor::link
