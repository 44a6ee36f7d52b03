#pragma once
// A field of a file as a person means it: the blanks and tabs around it are no part of it.

#include <string_view>

namespace skaldor::link {

inline std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace skaldor::link
