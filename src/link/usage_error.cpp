#include "link/usage_error.h"

namespace skaldor::link {

std::string valueText(std::string_view value) {
  return value.empty() ? "''" : std::string(value);
}

std::string mistakeText(const ValueMistake& mistake) {
  std::string text = "--" + mistake.option + ' ' + valueText(mistake.value);
  if (mistake.sweepPoint > 0) text += " (sweep point " + std::to_string(mistake.sweepPoint) + ")";
  return text + ": " + mistake.reason;
}

}  // namespace skaldor::link
