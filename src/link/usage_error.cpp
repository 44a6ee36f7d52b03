#include "link/usage_error.h"

namespace skaldor::link {

std::string mistakeText(const ValueMistake& mistake) {
  std::string text = "--" + mistake.option + ' ';
  text += mistake.value.empty() ? "''" : mistake.value;
  if (mistake.sweepPoint > 0) text += " (sweep point " + std::to_string(mistake.sweepPoint) + ")";
  return text + ": " + mistake.reason;
}

}  // namespace skaldor::link
