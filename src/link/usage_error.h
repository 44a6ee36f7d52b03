#pragma once
// A mistake on the command line: reported as one line on standard error, with exit status 2.

#include <stdexcept>
#include <string>
#include <string_view>

namespace skaldor::link {

inline constexpr int kUsageStatus = 2;

// The text after "skaldor: ": the option, the value and the reason ("--power 0: must be more than
// 0 W").
struct UsageError : std::runtime_error {
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// "--power 0" as a mistake names an option and its value; an empty value as '', so that the
// message shows there was one.
inline std::string optionAndValue(std::string_view option, std::string_view value) {
  std::string text = "--";
  text += option;
  text += ' ';
  text += value.empty() ? std::string_view("''") : value;
  return text;
}

}  // namespace skaldor::link
