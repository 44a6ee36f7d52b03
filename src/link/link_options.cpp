#include "link/link_options.h"

#include <vector>

#include "link/suggestion.h"

namespace skaldor::link {
namespace {

constexpr bool numberedInOrder() {
  for (std::size_t slot = 0; slot < kLinkOptions.size(); ++slot) {
    if (kLinkOptions[slot].number != static_cast<int>(slot)) return false;
  }
  return true;
}
static_assert(numberedInOrder(), "each option's number is its place in the table");

bool isSweepable(int number) {
  return !isLetterParameter(number);
}

}  // namespace

std::optional<int> sweepableNumber(std::string_view name) {
  for (const LinkOption& option : kLinkOptions) {
    if (option.name == name && isSweepable(option.number)) return option.number;
  }
  return std::nullopt;
}

std::string sweepableNames() {
  std::string names;
  for (const LinkOption& option : kLinkOptions) {
    if (!isSweepable(option.number)) continue;
    if (!names.empty()) names += ", ";
    names += option.name;
  }
  return names;
}

Quantity quantityOf(int number) {
  return number == 0 ? Quantity::kFrequency : linkParameter(number).quantity;
}

std::string sweepableSuggestion(std::string_view name) {
  std::vector<std::string_view> names;
  for (const LinkOption& option : kLinkOptions) {
    if (isSweepable(option.number)) names.push_back(option.name);
  }
  return didYouMean(name, names);
}

std::string_view unitSymbol(int number, const UnitSystem& units) {
  if (isLetterParameter(number)) return {};
  return units[quantityOf(number)].symbol;
}

std::string typeName(int number, const UnitSystem& units) {
  std::string name;
  if (isLetterParameter(number)) {
    for (const char letter : linkParameter(number).letters) {
      if (!name.empty()) name += '|';
      name += letter;
    }
    return name;
  }
  for (const char c : unitSymbol(number, units)) {
    name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return name;
}

}  // namespace skaldor::link
