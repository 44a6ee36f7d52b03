/*
 * Keeps the unit systems of text output in one table, from which the choices, the lookup by name,
 * the names and the help are derived, so that an added row reaches them all. The first row is the
 * baseline: the help calls it the default and compares the other rows' symbols with its own. A
 * name that matches no row ends in a UsageError listing the names.
 */
#include "cli/shown_units.h"

#include <array>

#include "link/suggestion.h"
#include "link/usage_error.h"
#include "link/word_list.h"
#include "units/metric.h"

namespace skaldor::cli {
namespace {

// The first converter returns its value unchanged, since figures are already kept in the
// calculator's units.
const auto kShownUnits = std::to_array<ShownUnits>({
    {"imperial", &kCalculatorUnits, [](Quantity, float value) { return value; }},
    {"metric", &kMetricUnits, metricFigure},
});

}  // namespace

std::span<const ShownUnits> shownUnitsChoices() {
  return kShownUnits;
}

// The match is exact, case included, and the returned row lives as long as the static table.
const ShownUnits& shownUnitsNamed(std::string_view name) {
  for (const ShownUnits& units : kShownUnits) {
    if (units.name == name) return units;
  }
  const std::vector<std::string_view> names = shownUnitsNames();
  throw link::UsageError(
      link::ValueMistake{std::string(kUnitsOption), std::string(name),
                         "must be " + link::listed(names) + link::didYouMean(name, names)});
}

std::vector<std::string_view> shownUnitsNames() {
  std::vector<std::string_view> names;
  names.reserve(kShownUnits.size());
  for (const ShownUnits& units : kShownUnits) names.push_back(units.name);
  return names;
}

// True when the systems show the quantity in units of their own.
bool differs(Quantity quantity) {
  for (const ShownUnits& units : kShownUnits) {
    if ((*units.system)[quantity].symbol != (*kShownUnits.front().system)[quantity].symbol) {
      return true;
    }
  }
  return false;
}

std::string shownUnitsHelp() {
  // "imperial (the default: feet and miles)": each system's words for the units that differ.
  std::vector<std::string> choices;
  for (const ShownUnits& units : kShownUnits) {
    std::string words;
    for (std::size_t q = 0; q < kQuantityCount; ++q) {
      const auto quantity = static_cast<Quantity>(q);
      if (!differs(quantity)) continue;
      if (!words.empty()) words += " and ";
      words += (*units.system)[quantity].words;
    }
    choices.push_back(std::string(units.name) + " (" + (choices.empty() ? "the default: " : "") +
                      words + ")");
  }
  // The views point into choices, which must outlive this call.
  return link::listed(std::vector<std::string_view>(choices.begin(), choices.end())) +
         ", for text output";
}

}  // namespace skaldor::cli
