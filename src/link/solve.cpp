#include "link/solve.h"

#include "link/number_text.h"
#include "link/usage_error.h"
#include "model/numeric_error.h"

namespace skaldor::link {
namespace {

std::string withUnit(float value, int number) {
  return typedText(value) + " " + std::string(unitSymbol(number));
}

// The figures of the link with the parameter at `value`, as typed.
LinkFigures figuresAt(Link& link, int number, float value) {
  link.entry[static_cast<std::size_t>(number)] = typedText(value);
  link.withUnit[static_cast<std::size_t>(number)] = false;
  setValue(link, number, value);
  return figuresOf(link);
}

}  // namespace

Solve runSolve(const LinkTexts& texts, int number, const std::string& rangeText) {
  Solve solve;
  solve.number = number;
  solve.link = readLink(texts, number);
  solve.targetMiles = readNumber(kRangeOption, rangeText, Quantity::kDistance);
  const std::string name(linkOption(number).name);
  try {
    solve.solution =
        solveForRange(number, solve.link.frequencyMhz, solve.link.table.gain, solve.targetMiles);
  } catch (const NumericError&) {
    throw UsageError("solve " + name + ": the other options give no link to work out (" +
                     "their gains are too large for single precision)");
  }
  const RangeSolution& solution = solve.solution;
  const std::string target = "--" + std::string(kRangeOption) + " " + rangeText;
  if (solution.outcome != SolveOutcome::kFound) {
    Link at = solve.link;
    const float miles = figuresAt(at, number, solution.value).range.rangeMiles;
    const std::string gives = withUnit(solution.value, number) + " gives " + typedText(miles) +
                              " " + std::string(kCalculatorUnits[Quantity::kDistance].symbol);
    if (solution.outcome == SolveOutcome::kNeverReached) {
      throw NoBoundary(target + ": no " + name + " reaches it; at best, " + gives,
                       kNeverReachedStatus);
    }
    throw NoBoundary(target + ": every " + name + " reaches it; even " + gives,
                     kAlwaysReachedStatus);
  }
  solve.figures = figuresAt(solve.link, number, solution.value);
  Link short_ = solve.link;
  solve.shortMiles = figuresAt(short_, number, solution.shortValue).range.rangeMiles;
  return solve;
}

}  // namespace skaldor::link
