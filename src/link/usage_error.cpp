/*
 * Builds the one-line wording of usage mistakes; mistakeText quotes its value through valueText,
 * so an empty one still shows.
 */
#include "link/usage_error.h"

namespace skaldor::link {

std::string valueText(std::string_view value) {
  return value.empty() ? "''" : std::string(value);
}

std::string missingText(std::span<const std::string> options, std::string_view after) {
  std::string text;
  for (std::size_t i = 0; i < options.size(); ++i) {
    // With three names, i = 1 gives i + 1 = 2, below 3, so a comma; i = 2 gives " and ".
    if (i > 0) text += i + 1 < options.size() ? ", " : " and ";
    text += "--" + options[i];
  }
  if (options.empty()) return text;
  text += options.size() == 1 ? ": required option missing" : ": required options missing";
  return text + std::string(after);
}

std::string mistakeText(const ValueMistake& mistake) {
  std::string text = "--" + mistake.option + ' ' + valueText(mistake.value);
  // Points count from 1, so 0 adds no note.
  if (mistake.sweepPoint > 0) text += " (sweep point " + std::to_string(mistake.sweepPoint) + ")";
  return text + ": " + mistake.reason;
}

}  // namespace skaldor::link
