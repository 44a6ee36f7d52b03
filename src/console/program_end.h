#pragma once
// The ways the program ends. Every one of them unwinds to main as an exception, so whatever holds
// the terminal restores it on the way out.

#include <exception>
#include <string_view>

namespace skaldor {

enum class EndReason {
  kNormal,       // frequency of 0 or less, "Q" at the alter prompt
  kErrorReport,  // a numeric error, after its report
  kEndOfInput,   // the keyboard's input closed
  kSignal,       // an interrupt or termination signal; `signal` names it
};

struct ProgramEnd : std::exception {
  explicit ProgramEnd(EndReason why, int signalNumber = 0) : reason(why), signal(signalNumber) {}
  const char* what() const noexcept override { return "program end"; }
  EndReason reason;
  int signal;
};

// The numeric errors the arithmetic can raise.
enum class NumericFault { kIllegalFunctionCall, kDivisionByZero, kOverflow, kTypeMismatch };

// "Illegal function call", "Division by zero", "Overflow", "Type mismatch".
std::string_view faultMessage(NumericFault fault);

// Raised by arithmetic that has no statement of its own (the text conversion); the caller that
// knows the statement turns it into the report.
struct NumericError : std::exception {
  explicit NumericError(NumericFault f) : fault(f) {}
  const char* what() const noexcept override { return "numeric error"; }
  NumericFault fault;
};

}  // namespace skaldor
