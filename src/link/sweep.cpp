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
  const auto refused = [&](std::string reason) {
    return UsageError(ValueMistake{std::string(kStepOption), bounds.step, std::move(reason)});
  };
  switch (failure.fault) {
    case SweepFault::kZeroStep:
      throw refused("must not be 0");
    case SweepFault::kStepAway:
      throw refused("points away from --" + std::string(kToOption) + " " + bounds.to);
    case SweepFault::kTooManyPoints:
      break;
  }
  throw refused("gives " + countText(failure.points) + " points, more than " +
                std::to_string(kMostSweepPoints));
}

// The number of a bound given in the unit of --from.
float numberInUnit(std::string_view option, const std::string& text, const InputUnit& unit,
                   const std::string& fromText) {
  if (spellsOneNumber(text)) return readNumber(option, text, unit.quantity);
  const ValueWithUnit read = readValue(option, text, unit.quantity);
  if (read.unit->toScreenUnit != unit.toScreenUnit) {
    throw UsageError(
        ValueMistake{std::string(option), text,
                     "not in the unit of --" + std::string(kFromOption) + " " + fromText});
  }
  return read.number;
}

}  // namespace

void Sweep::forEachPoint(const std::function<void(const SweepPoint&)>& visit) const {
  Link point = link;
  const auto slot = static_cast<std::size_t>(number);
  std::size_t index = 0;
  RangeModel ranges;
  values.forEach([&](float next) {
    // A value between --from and --to converts as they did, within the float range.
    const float value = unit == nullptr ? next : unit->toScreenUnit(ExactDecimal::ofFloat(next));
    LinkFigures figures;
    try {
      setValue(point, number, value);
      figures = figuresOf(point, ranges);
    } catch (const UsageError& error) {
      // The point has no entry of its own: a mistake in the swept parameter names the point.
      if (!error.refused || error.refused->option != linkOption(number).name) throw;
      ValueMistake mistake = *error.refused;
      mistake.value = typedText(value);
      mistake.sweepPoint = index + 1;
      throw UsageError(std::move(mistake));
    }
    visit({value, point.table.gain[slot], figures});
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
  const ValueWithUnit from = readValue(kFromOption, bounds.from, quantity);
  const bool inUnit = from.unit != nullptr && from.unit != &unitsOf(quantity).front();
  if (!inUnit) {
    sweep.from = from.value;
    sweep.to = readNumber(kToOption, bounds.to, quantity);
    sweep.step = readNumber(kStepOption, bounds.step, quantity);
  } else {
    // --to and --step in the unit of --from: named, or a bare number.
    sweep.unit = from.unit;
    sweep.from = from.number;
    sweep.to = numberInUnit(kToOption, bounds.to, *from.unit, bounds.from);
    sweep.step = numberInUnit(kStepOption, bounds.step, *from.unit, bounds.from);
  }
  sweep.values = valuesOrThrow(sweep.from, sweep.to, sweep.step, bounds);
  return sweep;
}

}  // namespace skaldor::link
