#include "cli/sweep.h"

#include <cmath>
#include <variant>

#include "cli/number_text.h"
#include "cli/sweep_values.h"
#include "cli/usage_error.h"

namespace skaldor::cli {
namespace {

std::string countText(long double points) {
  if (points >= 1e15L) return "more than 10^15";
  return std::to_string(static_cast<long long>(points));
}

std::vector<float> valuesOrThrow(float from, float to, float step, const SweepTexts& bounds) {
  auto values = sweepValues(from, to, step);
  if (auto* list = std::get_if<std::vector<float>>(&values)) return std::move(*list);
  const SweepFailure failure = std::get<SweepFailure>(values);
  const std::string subject = "--step " + bounds.step;
  switch (failure.fault) {
    case SweepFault::kZeroStep:
      throw UsageError(subject + ": must not be 0");
    case SweepFault::kStepAway:
      throw UsageError(subject + ": points away from --to " + bounds.to);
    case SweepFault::kTooManyPoints:
      break;
  }
  throw UsageError(subject + ": gives " + countText(failure.points) + " points, more than " +
                   std::to_string(kMostSweepPoints));
}

}  // namespace

Sweep runSweep(const LinkTexts& texts, int number, const SweepTexts& bounds) {
  Sweep sweep;
  sweep.number = number;
  sweep.link = readLink(texts, number);
  sweep.from = readNumber("from", bounds.from);
  sweep.to = readNumber("to", bounds.to);
  sweep.step = readNumber("step", bounds.step);
  const std::vector<float> values = valuesOrThrow(sweep.from, sweep.to, sweep.step, bounds);

  Link& link = sweep.link;
  std::size_t index = 0;
  const Subject subject = [&](int n) {
    if (n != number) return optionSubject(link, n);
    return optionSubject(link, n) + " (sweep point " + std::to_string(index + 1) + ")";
  };
  sweep.points.reserve(values.size());
  for (; index < values.size(); ++index) {
    const float value = values[index];
    link.entry[static_cast<std::size_t>(number)] = shortestText(value);
    setValue(link, number, value, subject);
    sweep.points.push_back(
        {value, link.table.gain[static_cast<std::size_t>(number)], figuresOf(link, subject)});
  }
  return sweep;
}

}  // namespace skaldor::cli
