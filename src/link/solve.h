#pragma once
// The value of one numeric parameter at which a link just reaches a range, with the link's
// figures at that value and at the float one step short of it.

#include <stdexcept>
#include <string>

#include "link/link.h"
#include "model/range_solver.h"

namespace skaldor::link {

// The option that gives the range to reach.
inline constexpr std::string_view kRangeOption = "range";

// The exit status when no value of the parameter reaches the range, and when every value does.
inline constexpr int kNeverReachedStatus = 3;
inline constexpr int kAlwaysReachedStatus = 4;

struct Solve {
  int number = 0;            // the solved parameter: 0 for the frequency, else 1 to 8
  float targetMiles = 0.0f;  // the range to reach
  RangeSolution solution;    // its outcome kFound
  Link link;                 // with the solved value in place, as if typed
  LinkFigures figures;       // of that link
  float shortMiles = 0.0f;   // the range of the value one step short
};

// A range that no value of the parameter reaches, or that every value does: what() is the
// message, `status` its exit status.
struct NoBoundary : std::runtime_error {
  NoBoundary(const std::string& message, int s) : std::runtime_error(message), status(s) {}
  int status;
};

// Reads every link option but the solved one, and the range (miles, or with a unit), then finds
// the value. Throws UsageError for a mistake, NoBoundary when there is no value to tell.
Solve runSolve(const LinkTexts& texts, int number, const std::string& rangeText);

}  // namespace skaldor::link
