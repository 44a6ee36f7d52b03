#pragma once
// The statements of the program that can raise a numeric error, by the numbers its error report
// names them with, and the record of which one is running.

#include "model/link_parameters.h"

namespace skaldor {

namespace statement {
inline constexpr int kEntryConversion = 440;  // the numeric value of an answer, on Enter
// Arithmetic that overflows a float outside the entries.
inline constexpr int kRangeLaw = 200;    // the range and the additional gain of the results
inline constexpr int kSystemGain = 330;  // the sum of the gains

// The statement that turns the entry of parameter i into its gain, as the parameter's row names
// it; 0 for the parameters whose gain cannot fail.
inline int ofParameter(int i) {
  return linkParameter(i).statement;
}
}  // namespace statement

// Set before each step that can raise a numeric error, so that the one place that reports the
// error knows which statement failed.
struct RunningStatement {
  int number = 0;
};

}  // namespace skaldor
