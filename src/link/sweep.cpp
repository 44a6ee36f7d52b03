#include "link/sweep.h"

#include <array>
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

// A bound as given: its option, its text and what it was read as.
struct Bound {
  std::string_view option;
  const std::string& text;
  ValueWithUnit read;
};

// The bounds' one unit: that of --from, or the calculator's when it names none, in which --to and
// --step are too, named or not. Throws UsageError for a bound that names another, whichever of
// the two units comes first.
const InputUnit& oneUnit(const std::array<Bound, 3>& bounds, Quantity quantity) {
  const Bound& from = bounds[0];
  const InputUnit& unit = from.read.unit ? *from.read.unit : unitsOf(quantity).front();
  for (const Bound& bound : bounds) {
    if (bound.read.unit == nullptr || bound.read.unit->toScreenUnit == unit.toScreenUnit) continue;
    const std::string fromText = "--" + std::string(from.option) + " " + from.text;
    std::string reason = "not in the unit of " + fromText;
    if (from.read.unit == nullptr) {
      // A bare --from is in the option's own unit: say so, and how to sweep in the other one.
      const std::string_view other = bound.read.unit->symbol;
      reason = "not in ";
      reason.append(unit.symbol).append(", the unit of ").append(fromText);
      reason.append(": write ").append(fromText).append(other);
      reason.append(" to sweep in ").append(other);
    }
    throw UsageError(ValueMistake{std::string(bound.option), bound.text, reason});
  }
  return unit;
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
    visit({value, next, point.table.gain[slot], figures});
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
  const std::array<Bound, 3> given = {{
      {kFromOption, bounds.from, readValue(kFromOption, bounds.from, quantity)},
      {kToOption, bounds.to, readValue(kToOption, bounds.to, quantity)},
      {kStepOption, bounds.step, readValue(kStepOption, bounds.step, quantity)},
  }};
  // The values run in the unit named, each becoming the calculator's unit as it comes; in the
  // calculator's own unit they are its values already.
  const InputUnit& unit = oneUnit(given, quantity);
  if (&unit != &unitsOf(quantity).front()) sweep.unit = &unit;
  sweep.from = given[0].read.number;
  sweep.to = given[1].read.number;
  sweep.step = given[2].read.number;
  sweep.values = valuesOrThrow(sweep.from, sweep.to, sweep.step, bounds);
  return sweep;
}

}  // namespace skaldor::link
