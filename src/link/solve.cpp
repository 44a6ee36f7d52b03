#include "link/solve.h"

#include <limits>

#include "link/number_text.h"
#include "link/usage_error.h"
#include "model/numeric_error.h"
#include "model/range_model.h"
#include "units/metric.h"

namespace skaldor::link {
namespace {

std::string withUnit(float value, int number) {
  return typedText(value) + " " + std::string(unitSymbol(number));
}

// The figures of the link with the parameter at `value`, as typed.
LinkFigures figuresAt(Link& link, int number, float value) {
  link.entry[static_cast<std::size_t>(number)] = typedText(value);
  link.givenUnit[static_cast<std::size_t>(number)] = nullptr;
  setValue(link, number, value);
  return figuresOf(link);
}

std::string milesText(float miles) {
  return typedText(miles) + " " + std::string(kCalculatorUnits[Quantity::kDistance].symbol);
}

// A range in the unit of the target, "206.34964 mi" or "332.0799 km"; in miles when it is too far
// for km.
std::string distanceText(const Solve& solve, float miles) {
  if (solve.goal.fromMiles == nullptr) return milesText(miles);
  try {
    return typedText(solve.goal.fromMiles(miles)) + " " + std::string(solve.goalUnit);
  } catch (const NumericError&) {
    return milesText(miles);
  }
}

// The value at an end of the parameter's values, and why it is the end: "3.4028235e+38 W (the
// most single precision holds)".
std::string endText(const Solve& solve) {
  const RangeSolution& solution = solve.solution;
  std::string text = withUnit(solution.value, solve.number);
  constexpr float kLargest = std::numeric_limits<float>::max();
  if (solution.valueAtArithmeticLimit) {
    // The best value of a target no value reaches is the high end when more gives more.
    const bool high = (solution.outcome == SolveOutcome::kNeverReached) == solution.moreGivesMore;
    return text + (high ? " (the most" : " (the least") +
           " whose figures single precision can work out)";
  }
  if (solution.value == kLargest) return text + " (the most single precision holds)";
  if (solution.value == -kLargest) return text + " (the most negative single precision holds)";
  if (solution.value == std::numeric_limits<float>::denorm_min()) {
    return text + " (the least above 0 single precision holds)";
  }
  return text;
}

// Why there is no value to tell, in words: how far the best value reaches when none is enough,
// how short the worst one falls when every one is, and when that is the range law's floor, that
// no link reaches less far.
NoBoundary noBoundary(const Solve& solve, const std::string& rangeText) {
  const RangeSolution& solution = solve.solution;
  const std::string name(linkOption(solve.number).name);
  const std::string every = "every " + name + (solution.someValuesFail ? " that gives a link" : "");
  const std::string target = "--range " + rangeText + ": ";
  const bool floor = solution.valueMiles == RangeModel::kRangeFloorMiles;
  // The floor is the law's own figure in miles, and said so beside a target in another unit.
  std::string floorText = distanceText(solve, RangeModel::kRangeFloorMiles);
  if (solve.goal.fromMiles != nullptr) {
    floorText += " (" + milesText(RangeModel::kRangeFloorMiles) + ")";
  }
  if (solution.outcome == SolveOutcome::kNeverReached) {
    const std::string why = floor ? "even with " + endText(solve) + " the range is only " +
                                        floorText + ", the range law's floor"
                                  : "the farthest any " + name + " reaches is " +
                                        distanceText(solve, solution.valueMiles) + ", with " +
                                        endText(solve);
    return {target + "no " + name + " reaches it; " + why, kNeverReachedStatus};
  }
  const std::string why =
      floor ? floorText + " is the range law's floor, and no link reaches less far"
            : "the shortest any " + name + " reaches is " +
                  distanceText(solve, solution.valueMiles) + ", with " + endText(solve);
  return {target + every + " reaches it; " + why, kAlwaysReachedStatus};
}

}  // namespace

Solve runSolve(const LinkTexts& texts, int number, const std::string& rangeText) {
  Solve solve;
  solve.number = number;
  solve.link = readLink(texts, number);
  const ValueWithUnit range = readValue(kRangeOption, rangeText, Quantity::kDistance);
  solve.targetMiles = range.value;
  solve.goal = {range.value};
  solve.goalUnit = kCalculatorUnits[Quantity::kDistance].symbol;
  if (range.unit != nullptr && range.unit->symbol == kMetricUnits[Quantity::kDistance].symbol) {
    solve.goal = {range.number, kilometresOf};
    solve.goalUnit = range.unit->symbol;
  }
  try {
    solve.solution =
        solveForRange(number, solve.link.frequencyMhz, solve.link.table.gain, solve.goal);
  } catch (const NumericError&) {
    throw UsageError("solve " + std::string(linkOption(number).name) +
                     ": the other options give no link to work out (" +
                     "their gains are too large for single precision)");
  }
  if (solve.solution.outcome != SolveOutcome::kFound) throw noBoundary(solve, rangeText);
  solve.figures = figuresAt(solve.link, number, solve.solution.value);
  Link short_ = solve.link;
  solve.shortMiles = figuresAt(short_, number, solve.solution.shortValue).range.rangeMiles;
  return solve;
}

}  // namespace skaldor::link
