#include "cli/number_text.h"

#include <array>
#include <system_error>

#include "console/float_chars.h"
#include "console/number_format.h"

namespace skaldor::cli {

std::string shortestText(float value) {
  std::array<char, 32> text{};
  const auto result = writeShortest(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

std::string shownFigure(float value) {
  const std::string picture = formatPicture(value);
  return picture.substr(picture.find_first_not_of(' '));
}

}  // namespace skaldor::cli
