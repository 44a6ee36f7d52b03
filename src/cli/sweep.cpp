/*
 * Turns the texts of a link and of a sweep's bounds into a Sweep, then works out its points one at
 * a time. Each pass computes the figures afresh and hands them to the visitor without storing
 * them, so a second pass costs as much as the first. A check is such a pass with a visitor that
 * does nothing, run for the mistakes it throws.
 */
#include "cli/sweep.h"

#include <variant>

#include "cli/number_text.h"
#include "cli/usage_error.h"

namespace skaldor::cli {
namespace {

std::string countText(long double points) {
  // The cap keeps the cast within long long, where a larger count could overflow.
  if (points >= 1e15L) return "more than 10^15";
  return std::to_string(static_cast<long long>(points));
}

SweepValues valuesOrThrow(float from, float to, float step, const SweepTexts& bounds) {
  auto values = sweepValues(from, to, step);
  if (auto* valid = std::get_if<SweepValues>(&values)) return *valid;
  const SweepFailure failure = std::get<SweepFailure>(values);
  const std::string subject = "--step " + bounds.step;
  switch (failure.fault) {
    case SweepFault::kZeroStep:
      throw UsageError(subject + ": must not be 0");
    case SweepFault::kStepAway:
      throw UsageError(subject + ": points away from --to " + bounds.to);
    case SweepFault::kTooManyPoints:
      // Leaves the switch for the throw below, which needs the count.
      break;
  }
  throw UsageError(subject + ": gives " + countText(failure.points) + " points, more than " +
                   std::to_string(kMostSweepPoints));
}

}  // namespace

void Sweep::forEachPoint(const std::function<void(const SweepPoint&)>& visit) const {
  Link point = link;
  const auto slot = static_cast<std::size_t>(number);
  std::size_t index = 0;
  float value = 0.0f;
  // Only a mistake needs the point's text.
  const Subject subject = [&](int n) {
    if (n != number) return optionSubject(point, n);
    point.entry[slot] = typedText(value);
    return optionSubject(point, n) + " (sweep point " + std::to_string(index + 1) + ")";
  };
  RangeModel ranges;
  values.forEach([&](float next) {
    // Set before setValue, which may call subject for this point.
    value = next;
    setValue(point, number, value, subject);
    visit({value, point.table.gain[slot], figuresOf(point, subject, ranges)});
    ++index;
  });
}

void Sweep::check() const {
  forEachPoint([](const SweepPoint&) {});
}

Sweep runSweep(const LinkTexts& texts, int number, const SweepTexts& bounds) {
  Sweep sweep;
  sweep.number = number;
  sweep.link = readLink(texts, number);
  sweep.from = readNumber("from", bounds.from);
  sweep.to = readNumber("to", bounds.to);
  sweep.step = readNumber("step", bounds.step);
  sweep.values = valuesOrThrow(sweep.from, sweep.to, sweep.step, bounds);
  return sweep;
}

}  // namespace skaldor::cli
