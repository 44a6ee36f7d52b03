/*
 * Turns a numeric fault into the fixed text that names it.
 */
#include "console/program_end.h"

namespace skaldor {

std::string_view faultMessage(NumericFault fault) {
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
  // Reached only by a value that matches none of the cases.
  return "Internal error";
}

}  // namespace skaldor
