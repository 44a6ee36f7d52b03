#pragma once
// The numeric errors of the arithmetic: the one kind of failure the calculation has.

#include <exception>
#include <string_view>

namespace skaldor {

enum class NumericFault { kIllegalFunctionCall, kDivisionByZero, kOverflow, kTypeMismatch };

// "Illegal function call", "Division by zero", "Overflow", "Type mismatch".
constexpr std::string_view faultMessage(NumericFault fault) {
  switch (fault) {
    case NumericFault::kIllegalFunctionCall:
      return "Illegal function call";
    case NumericFault::kDivisionByZero:
      return "Division by zero";
    case NumericFault::kOverflow:
      return "Overflow";
    case NumericFault::kTypeMismatch:
      return "Type mismatch";
  }
  return "Internal error";
}

// Raised by the arithmetic and the numeric conversion. It names only the fault: the code that
// reports it knows which statement failed.
struct NumericError : std::exception {
  explicit NumericError(NumericFault f) : fault(f) {}
  const char* what() const noexcept override { return "numeric error"; }
  NumericFault fault;
};

}  // namespace skaldor
