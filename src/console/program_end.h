#pragma once
// The ways the program ends. Every one of them unwinds to main as an exception, so whatever holds
// the terminal restores it on the way out.

#include <exception>

#include "model/numeric_error.h"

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

}  // namespace skaldor
