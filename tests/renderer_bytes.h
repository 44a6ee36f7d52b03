#pragma once
// What the renderer may send, checked byte by byte. A terminal emulator acts on far more than the
// renderer ever sends and shows no trace of a control it obeyed, so this stricter check finds the
// bytes no renderer should send: a control byte or escape that came from a cell, a mode other
// than the two the renderer sets, a sequence cut off at the end of an update.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace skaldor::testing {

// The bytes of one update that fall outside the renderer's set, described; empty when all fit.
// `asciiOnly`: a terminal without UTF-8, which must receive no byte above 127.
inline std::vector<std::string> bytesNoRendererSends(std::string_view bytes, bool asciiOnly) {
  std::vector<std::string> faults;
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char byte = at(i);
    if (byte >= 0x20 && byte < 0x7f) {
      ++i;
    } else if (byte == '\a' || byte == '\b' || byte == '\r' || byte == '\n') {
      ++i;
    } else if (byte == 0x1b) {
      // CSI [?] digits and semicolons, then one final byte.
      std::size_t j = i + 1;
      if (j >= bytes.size() || bytes[j] != '[') {
        faults.push_back("ESC not followed by [");
        ++i;
        continue;
      }
      ++j;
      const bool isPrivate = j < bytes.size() && bytes[j] == '?';
      if (isPrivate) ++j;
      const std::size_t paramsStart = j;
      while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) ++j;
      if (j >= bytes.size()) {
        faults.push_back("sequence cut off at the end");
        break;
      }
      const std::string params(bytes.substr(paramsStart, j - paramsStart));
      const char final = bytes[j];
      const std::string sequence(bytes.substr(i, j + 1 - i));
      bool allowed = false;
      if (isPrivate) {
        allowed = (params == "25" || params == "7") && (final == 'h' || final == 'l');
      } else if (final == 'H' || final == 'A' || final == 'B' || final == 'C' || final == 'D' ||
                 final == 'G') {
        allowed = params.find(";;") == std::string::npos;
      } else if (final == 'J') {
        allowed = params == "2" || params.empty();  // the whole window, or below the cursor
      } else if (final == 'm') {
        // The default colours, or the screen's own: light grey (37) on black (40).
        allowed = true;
        std::size_t start = 0;
        while (start <= params.size()) {
          const std::size_t end = std::min(params.find(';', start), params.size());
          const std::string_view n = std::string_view(params).substr(start, end - start);
          if (n != "" && n != "0" && n != "37" && n != "40") allowed = false;
          start = end + 1;
        }
      }
      if (!allowed) faults.push_back("sequence " + sequence.substr(1));
      i = j + 1;
    } else if (byte >= 0xc2 && byte <= 0xf4 && !asciiOnly) {
      // One UTF-8 character, whole, and not a C1 control (U+0080 to U+009F).
      const std::size_t length = byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
      bool whole = i + length <= bytes.size();
      for (std::size_t k = 1; whole && k < length; ++k) whole = (at(i + k) & 0xc0) == 0x80;
      if (!whole) {
        faults.push_back("broken UTF-8 at byte " + std::to_string(i));
        ++i;
        continue;
      }
      if (byte == 0xc2 && at(i + 1) < 0xa0)
        faults.push_back("C1 control " + std::to_string(at(i + 1)));
      i += length;
    } else {
      faults.push_back("byte " + std::to_string(byte));
      ++i;
    }
  }
  return faults;
}

}  // namespace skaldor::testing
