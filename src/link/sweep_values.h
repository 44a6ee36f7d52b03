#pragma once
// The values of a swept parameter: from A towards B in steps of S.

#include <cstddef>
#include <functional>
#include <variant>

#include "units/exact_decimal.h"

namespace skaldor::link {

inline constexpr std::size_t kMostSweepPoints = 100000;

enum class SweepFault { kZeroStep, kStepAway, kTooManyPoints };

struct SweepFailure {
  SweepFault fault;
  long double points = 0;  // for kTooManyPoints: about how many the sweep would have
};

// The k-th value is the float nearest to A + k x S worked out exactly in decimal, A and S being
// the shortest decimals of the given floats, so 0.1 steps land on the values a person types. The
// last value is the last step not past B; B itself when a step lands on it. The values are worked
// out as they are visited, none of them kept.
class SweepValues {
 public:
  SweepValues(float from, float step, std::size_t count);

  std::size_t size() const { return count_; }
  // Each value in turn.
  void forEach(const std::function<void(float)>& visit) const;

 private:
  ExactDecimal from_;
  ExactDecimal step_;
  std::size_t count_;
};

std::variant<SweepValues, SweepFailure> sweepValues(float from, float to, float step,
                                                    std::size_t mostPoints = kMostSweepPoints);

}  // namespace skaldor::link
