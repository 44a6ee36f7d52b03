#pragma once
// The ways the program ends. Every one of them unwinds to main, so whatever holds the terminal
// restores it on the way out. An end is control flow, not an error: ProgramEnd is no
// std::exception, so no handler for errors can swallow it.

namespace skaldor {

enum class EndReason {
  kNormal,       // frequency of 0 or less, "Q" at the alter prompt
  kErrorReport,  // a numeric error, after its report
  kEndOfInput,   // the keyboard's input closed
  kSignal,       // an interrupt or termination signal; `signal` names it
};

struct ProgramEnd {
  explicit ProgramEnd(EndReason why, int signalNumber = 0) : reason(why), signal(signalNumber) {}
  EndReason reason;
  int signal;
};

}  // namespace skaldor
