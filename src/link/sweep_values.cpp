#include "link/sweep_values.h"

#include <cmath>
#include <cstdint>

#include "units/exact_decimal.h"

namespace skaldor::link {
namespace {

// True when A + k x S lies past B, in the direction of the step.
bool beyond(const ExactDecimal& from, const ExactDecimal& step, const ExactDecimal& to,
            std::uint64_t k) {
  return ((from + step.times(k)) - to).sign() == step.sign();
}

}  // namespace

SweepValues::SweepValues(float from, float step, std::size_t count)
    : from_(ExactDecimal::ofFloat(from)), step_(ExactDecimal::ofFloat(step)), count_(count) {}

void SweepValues::forEach(const std::function<void(float)>& visit) const {
  // A + k x S as the sum of k steps, which is as exact and cheaper than the product.
  ExactDecimal value = from_;
  for (std::size_t k = 0; k < count_; ++k) {
    visit(value.nearestFloat());
    value = value + step_;
  }
}

std::variant<SweepValues, SweepFailure> sweepValues(float from, float to, float step,
                                                    std::size_t mostPoints) {
  const ExactDecimal a = ExactDecimal::ofFloat(from);
  const ExactDecimal b = ExactDecimal::ofFloat(to);
  const ExactDecimal s = ExactDecimal::ofFloat(step);
  if (s.sign() == 0) return SweepFailure{SweepFault::kZeroStep};
  const int direction = (b - a).sign();
  if (direction != 0 && direction != s.sign()) return SweepFailure{SweepFault::kStepAway};

  // The float estimate of the last step is corrected in exact arithmetic, which alone decides
  // whether B is reached.
  const long double estimate =
      std::floor((static_cast<long double>(to) - from) / static_cast<long double>(step));
  if (estimate + 1 > static_cast<long double>(mostPoints) + 2) {
    return SweepFailure{SweepFault::kTooManyPoints, estimate + 1};
  }
  std::uint64_t last = estimate > 0 ? static_cast<std::uint64_t>(estimate) : 0;
  while (last > 0 && beyond(a, s, b, last)) --last;
  while (!beyond(a, s, b, last + 1)) ++last;
  if (last + 1 > mostPoints) {
    return SweepFailure{SweepFault::kTooManyPoints, static_cast<long double>(last + 1)};
  }
  return SweepValues(from, step, static_cast<std::size_t>(last + 1));
}

}  // namespace skaldor::link
