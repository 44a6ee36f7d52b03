/*
 * Answers which link options a sweep may vary. An empty unit marks the letter parameters, so
 * terrain and surface are passed over here without a list of their own.
 */
#include "cli/link_options.h"

#include "model/link_parameters.h"

namespace skaldor::cli {

std::optional<int> sweepableNumber(std::string_view name) {
  for (const LinkOption& option : kLinkOptions) {
    // The frequency yields 0, so callers must test the optional, not its number.
    if (option.name == name && !option.unit.empty()) return option.number;
  }
  return std::nullopt;
}

std::string sweepableNames() {
  std::string names;
  for (const LinkOption& option : kLinkOptions) {
    if (option.unit.empty()) continue;
    if (!names.empty()) names += ", ";
    names += option.name;
  }
  return names;
}

std::string_view rowLabel(int number) {
  const LinkParameter& parameter = linkParameter(number);
  return isLetterParameter(number) ? parameter.shortLabel : parameter.prompt;
}

}  // namespace skaldor::cli
