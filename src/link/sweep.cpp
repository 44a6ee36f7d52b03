#include "link/sweep.h"

#include <variant>

#include "console/text_value.h"
#include "link/number_text.h"
#include "link/usage_error.h"

namespace skaldor::link {
namespace {

std::string countText(long double points) {
  if (points >= 1e15L) return "more than 10^15";
  return std::to_string(static_cast<long long>(points));
}

SweepValues valuesOrThrow(float from, float to, float step, const SweepTexts& bounds) {
  auto values = sweepValues(from, to, step);
  if (auto* valid = std::get_if<SweepValues>(&values)) return *valid;
  const SweepFailure failure = std::get<SweepFailure>(values);
  const std::string subject = optionAndValue("step", bounds.step);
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

// The number of a bound given in the unit of --from.
float numberInUnit(std::string_view option, const std::string& text, const InputUnit& unit,
                   const std::string& fromText) {
  if (spellsOneNumber(text)) return readNumber(option, text, unit.quantity);
  const ValueWithUnit read = readValue(option, text, unit.quantity);
  if (read.unit->toScreenUnit != unit.toScreenUnit) {
    throw UsageError(optionAndValue(option, text) + ": not in the unit of --from " + fromText);
  }
  return read.number;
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
    // A value between --from and --to converts as they did, within the float range.
    value = unit == nullptr ? next : unit->toScreenUnit(ExactDecimal::ofFloat(next));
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
  const Quantity quantity = quantityOf(number);
  const ValueWithUnit from = readValue("from", bounds.from, quantity);
  const bool inUnit = from.unit != nullptr && from.unit != &unitsOf(quantity).front();
  if (!inUnit) {
    sweep.from = from.value;
    sweep.to = readNumber("to", bounds.to, quantity);
    sweep.step = readNumber("step", bounds.step, quantity);
  } else {
    // --to and --step in the unit of --from: named, or a bare number.
    sweep.unit = from.unit;
    sweep.from = from.number;
    sweep.to = numberInUnit("to", bounds.to, *from.unit, bounds.from);
    sweep.step = numberInUnit("step", bounds.step, *from.unit, bounds.from);
  }
  sweep.values = valuesOrThrow(sweep.from, sweep.to, sweep.step, bounds);
  return sweep;
}

}  // namespace skaldor::link
