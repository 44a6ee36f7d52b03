#include "link/visible_text.h"

#include <cstddef>

namespace skaldor::link {
namespace {

void appendHex(std::string& out, unsigned char byte) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 character at the start of `text`, or 0 when it does not start with one
// (a stray continuation byte, an overlong form, a surrogate, a code past U+10FFFF, a cut end).
std::size_t characterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte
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
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 0;
  }
  return length;
}

}  // namespace

std::string visibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.front());
    std::size_t taken = 1;
    if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == 0x1B) {
      out += "\\e";
    } else if (byte < 0x80 && byte >= 0x20 && byte != 0x7F) {
      out += text.front();
    } else if (const std::size_t length = byte < 0x80 ? 0 : characterLength(text); length == 0) {
      appendHex(out, byte);  // a control byte, or a byte that is not part of a character
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
      // U+0080 to U+009F: the C1 controls, which some terminals obey as ESC sequences.
      appendHex(out, byte);
      appendHex(out, static_cast<unsigned char>(text[1]));
      taken = 2;
    } else {
      out.append(text.substr(0, length));
      taken = length;
    }
    text.remove_prefix(taken);
  }
  return out;
}

}  // namespace skaldor::link
