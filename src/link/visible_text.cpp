#include "link/visible_text.h"

#include <array>
#include <cstddef>

#include "console/utf8.h"

namespace skaldor::link {
namespace {

void appendHex(std::string& out, unsigned char byte) {
  const std::array<char, 4> escape = escapedByte(byte);
  out.append(escape.data(), escape.size());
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
    } else if (const std::size_t length = byte < 0x80 ? 0 : utf8CharacterLength(text);
               length == 0) {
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
