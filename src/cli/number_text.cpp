#include "cli/number_text.h"

#include <array>
#include <charconv>
#include <system_error>

namespace skaldor::cli {

std::string shortestText(float value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

}  // namespace skaldor::cli
