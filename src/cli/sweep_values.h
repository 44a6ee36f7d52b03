#pragma once
// The values of a swept parameter: from A towards B in steps of S.

#include <cstddef>
#include <variant>
#include <vector>

namespace skaldor::cli {

inline constexpr std::size_t kMostSweepPoints = 100000;

enum class SweepFault { kZeroStep, kStepAway, kTooManyPoints };

struct SweepFailure {
  SweepFault fault;
  long double points = 0;  // for kTooManyPoints: about how many the sweep would have
};

// The k-th value is the float nearest to A + k x S worked out exactly in decimal, A and S being
// the shortest decimals of the given floats, so 0.1 steps land on the values a person types. The
// last value is the last step not past B; B itself when a step lands on it.
std::variant<std::vector<float>, SweepFailure> sweepValues(
    float from, float to, float step, std::size_t mostPoints = kMostSweepPoints);

}  // namespace skaldor::cli
