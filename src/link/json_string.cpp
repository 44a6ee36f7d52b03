#include "link/json_string.h"

#include <array>
#include <cstddef>

#include "console/utf8.h"

namespace skaldor::link {
namespace {

// The bytes written as they are without a second look: printable ASCII but the quote and the
// backslash.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (std::size_t byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
  return plain;
}();

void appendEscape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    default: {
      constexpr std::string_view kDigits = "0123456789abcdef";
      out += "\\u00";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0x0F];
    }
  }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  // Runs of bytes that need nothing are appended whole.
  std::size_t plainFrom = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (kPlain[byte]) {
      ++at;
      continue;
    }
    out.append(text, plainFrom, at - plainFrom);
    if (byte < 0x80) {
      appendEscape(out, byte);
      ++at;
    } else if (const std::size_t length = utf8CharacterLength(text.substr(at)); length > 0) {
      out.append(text, at, length);
      at += length;
    } else {
      const std::array<char, 4> shown = escapedByte(byte);
      out += '\\';  // the backslash of "\xff", escaped in its turn
      out.append(shown.data(), shown.size());
      ++at;
    }
    plainFrom = at;
  }
  out.append(text, plainFrom, at - plainFrom);
  out += '"';
}

std::string jsonString(std::string_view text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

}  // namespace skaldor::link
