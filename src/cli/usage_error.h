#pragma once
// A mistake on the command line: reported as one line on standard error, with exit status 2.

#include <stdexcept>
#include <string>

namespace skaldor::cli {

inline constexpr int kUsageStatus = 2;

// The text after "skaldor: ": the option, the value and the reason ("--power 0: must be more than
// 0 W").
struct UsageError : std::runtime_error {
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace skaldor::cli
