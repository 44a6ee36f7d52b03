#include "web/link_form.h"

#include <optional>

#include "console/calculator_layout.h"
#include "link/link.h"
#include "link/number_text.h"
#include "link/output.h"
#include "link/report_csv.h"
#include "link/result_figures.h"
#include "link/solve.h"
#include "link/sweep.h"
#include "link/usage_error.h"
#include "model/link_parameters.h"
#include "model/units.h"
#include "units/input_units.h"
#include "units/metric.h"

namespace skaldor::web {
namespace {

// "Range (mi.) = " without its " = ".
std::string withoutEquals(const std::string& label) {
  return label.substr(0, label.size() - layout::kEquals.size());
}

// The texts of the filled-in fields as the command line's options.
link::LinkTexts givenTexts(const FieldTexts& texts) {
  link::LinkTexts given;
  for (std::size_t slot = 0; slot < texts.size(); ++slot) {
    if (!texts[slot].empty()) given[slot] = texts[slot];
  }
  return given;
}

// What `write` writes, as one text.
template <typename Write>
std::string written(Write write) {
  std::string text;
  link::Output out([&text](std::string_view chunk) {
    text.append(chunk);
    return 0;
  });
  write(out);
  out.flush();
  return text;
}

// The label of a result figure by its name in the data formats.
std::string resultLabel(std::string_view name) {
  if (name == "system_gain") return figureLabel(Figure::kSystemGain);
  if (name == "range") return figureLabel(Figure::kRange);
  if (name == "range_km") return figureLabel(Figure::kRange, kMetricUnits);
  if (name == "additional_gain") return figureLabel(Figure::kAdditionalGain);
  return std::string(name);
}

}  // namespace

std::vector<FormField> formFields() {
  std::vector<FormField> fields;
  for (const link::LinkOption& option : link::linkOptions()) {
    FormField field;
    field.option = option.name;
    field.number = option.number;
    field.label = option.number == 0 ? figureLabel(Figure::kFrequency) : rowLabelOf(option.number);
    field.unit = link::unitSymbol(option.number);
    field.sweepable = link::sweepableNumber(option.name).has_value();
    field.example = option.example;
    field.help = link::optionHelp(option.number);
    if (isLetterParameter(option.number)) {
      const std::vector<std::string_view> words = link::letterWords(option.number);
      const std::vector<std::string_view> answers = link::letterAnswers(option.number);
      for (std::size_t i = 0; i < answers.size() && i < words.size(); ++i) {
        const std::optional<float> gain = letterGain(option.number, answers[i]);
        field.letters.push_back({answers[i], words[i], gain ? link::shownFigure(*gain) : ""});
      }
    } else {
      for (const InputUnit& unit : unitsOf(link::quantityOf(option.number))) {
        if (!unit.otherSpelling) field.units.push_back(unit.symbol);
        field.spellings.push_back(unit.symbol);
      }
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

ResultNames resultNames() {
  const layout::ResultLabels labels;
  return {withoutEquals(labels.range), figureLabel(Figure::kRange, kMetricUnits),
          withoutEquals(labels.systemGain), withoutEquals(labels.additionalGain)};
}

std::vector<SweepColumn> sweepColumns() {
  std::vector<SweepColumn> columns = {{"_gain_shown", figureLabel(Figure::kGainLoss), true}};
  for (const link::ResultFigure& figure : link::resultFigures(link::LinkFigures{})) {
    columns.push_back({std::string(figure.name) + "_shown", resultLabel(figure.name), false});
  }
  return columns;
}

std::vector<std::string_view> rangeUnits() {
  std::vector<std::string_view> units;
  for (const InputUnit& unit : unitsOf(Quantity::kDistance)) {
    if (!unit.otherSpelling) units.push_back(unit.symbol);
  }
  return units;
}

LinkOutcome workOutLink(const FieldTexts& texts) {
  LinkOutcome outcome;
  link::Link link;
  bool complete = true;
  for (const link::LinkOption& option : link::linkOptions()) {
    const auto slot = static_cast<std::size_t>(option.number);
    const std::string& text = texts[slot];
    if (text.empty()) {
      complete = false;
      continue;
    }
    try {
      link::readOption(link, option.number, text);
      if (option.number != 0) outcome.gain[slot] = link::shownFigure(link.table.gain[slot]);
    } catch (const link::UsageError& error) {
      // Beside the field its reason alone says it.
      outcome.reason[slot] = error.refused ? error.refused->reason : error.what();
      complete = false;
    }
  }
  if (!complete) return outcome;
  try {
    const link::LinkFigures figures = link::figuresOf(link);
    outcome.computed = true;
    outcome.systemGain = link::shownFigure(figures.systemGain);
    outcome.range = link::shownFigure(figures.range.rangeMiles);
    outcome.rangeKm = link::shownRangeKm(figures);
    if (figures.showsAdditionalGain()) {
      outcome.additionalGain = link::shownFigure(figures.range.additionalGain);
    }
  } catch (const link::UsageError& error) {
    outcome.linkReason = error.what();
  }
  return outcome;
}

SweepOutcome workOutSweep(const FieldTexts& texts, const SweepRequest& request) {
  SweepOutcome outcome;
  const std::optional<int> number = link::sweepableNumber(request.parameter);
  if (!number) return outcome;
  try {
    const link::Sweep sweep =
        link::runSweep(givenTexts(texts), *number, {request.from, request.to, request.step});
    outcome.csv = written([&sweep](link::Output& out) { link::writeSweepCsv(out, sweep); });
  } catch (const link::UsageError& error) {
    outcome.reason = error.what();
  }
  return outcome;
}

SolveOutcome workOutSolve(const FieldTexts& texts, std::string_view parameter,
                          const std::string& range) {
  SolveOutcome outcome;
  const std::optional<int> number = link::sweepableNumber(parameter);
  if (!number) return outcome;
  link::LinkTexts given = givenTexts(texts);
  given[static_cast<std::size_t>(*number)].reset();  // the value to find
  try {
    const link::Solve solve = link::runSolve(given, *number, range);
    outcome.csv = written([&solve](link::Output& out) { link::writeSolveCsv(out, solve); });
  } catch (const link::UsageError& error) {
    outcome.mistake = true;
    outcome.reason = error.what();
  } catch (const link::NoBoundary& none) {
    outcome.status = none.status;
    outcome.reason = none.what();
  }
  return outcome;
}

}  // namespace skaldor::web
