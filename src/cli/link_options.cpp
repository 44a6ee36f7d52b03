#include "cli/link_options.h"

namespace skaldor::cli {

std::optional<int> sweepableNumber(std::string_view name) {
  for (const LinkOption& option : kLinkOptions) {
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

}  // namespace skaldor::cli
