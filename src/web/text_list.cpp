/*
 * Splits a buffer into texts, each behind a four-byte length with its lowest byte first; the views
 * point into the buffer, which has to outlive them.
 */
#include "web/text_list.h"

#include <cstddef>
#include <cstdint>

namespace skaldor::web {

std::vector<std::string_view> readTextList(std::string_view bytes) {
  constexpr std::size_t kLengthBytes = 4;
  std::vector<std::string_view> texts;
  while (bytes.size() >= kLengthBytes) {
    std::uint32_t length = 0;
    for (std::size_t i = kLengthBytes; i-- > 0;) {
      length = (length << 8) | static_cast<unsigned char>(bytes[i]);
    }
    bytes.remove_prefix(kLengthBytes);
    // A length past the end stops the reading; earlier texts are kept.
    if (length > bytes.size()) break;
    texts.push_back(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
  return texts;
}

}  // namespace skaldor::web
