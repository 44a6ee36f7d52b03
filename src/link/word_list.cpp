/*
 * Joins words into one phrase, with " or " before the last; no words give an empty string.
 */
#include "link/word_list.h"

namespace skaldor::link {

std::string listed(std::span<const std::string_view> words) {
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) list += i + 1 < words.size() ? ", " : " or ";
    list += words[i];
  }
  return list;
}

}  // namespace skaldor::link
