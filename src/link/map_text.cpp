#include "link/map_text.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace skaldor::link {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the UTF-8 character at the start of `text`, 1 to 4; 0 when its bytes are no
// well-formed character (RFC 3629: no overlong form, no surrogate, nothing past U+10FFFF).
std::size_t characterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// Each character of the text to `plain`, or U+FFFD for a byte that starts none.
template <typename Plain>
void forEachCharacter(std::string& out, std::string_view text, Plain plain) {
  while (!text.empty()) {
    const std::size_t length = characterLength(text);
    if (length == 0) {
      out += kReplacement;
      text.remove_prefix(1);
      continue;
    }
    plain(text.substr(0, length));
    text.remove_prefix(length);
  }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  forEachCharacter(out, text, [&](std::string_view character) {
    const char c = character.front();
    if (character.size() > 1 || (c >= ' ' && c != '"' && c != '\\')) {
      out += character;
      return;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        return;
      case '\\':
        out += "\\\\";
        return;
      case '\n':
        out += "\\n";
        return;
      case '\r':
        out += "\\r";
        return;
      case '\t':
        out += "\\t";
        return;
      default:
        break;
    }
    constexpr std::string_view kHex = "0123456789abcdef";
    out += "\\u00";
    out += kHex[static_cast<unsigned char>(c) >> 4];
    out += kHex[static_cast<unsigned char>(c) & 0xF];
  });
  out += '"';
}

void appendXmlText(std::string& out, std::string_view text) {
  forEachCharacter(out, text, [&](std::string_view character) {
    const char c = character.front();
    if (character.size() > 1) {
      out += character;
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c < ' ' && c != '\t' && c != '\n' && c != '\r') {
      out += kReplacement;
    } else {
      out += c;
    }
  });
}

void appendDegrees(std::string& out, double degrees) {
  constexpr long double kScale = 1e7L;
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
  std::size_t length = digits.size();
  while (digits[length - 1] == '0') --length;
  out += '.';
  out.append(digits.data(), length);
}

}  // namespace skaldor::link
