#include "web/link_form.h"

#include <optional>

#include "console/calculator_layout.h"
#include "link/link.h"
#include "link/number_text.h"
#include "link/output.h"
#include "link/report_csv.h"
#include "link/sweep.h"
#include "link/usage_error.h"
#include "model/link_parameters.h"
#include "model/units.h"

namespace skaldor::web {
namespace {

// "Range (mi.) = " without its " = ".
std::string withoutEquals(const std::string& label) {
  return label.substr(0, label.size() - layout::kEquals.size());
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
    fields.push_back(std::move(field));
  }
  return fields;
}

ResultNames resultNames() {
  const layout::ResultLabels labels;
  return {withoutEquals(labels.range), withoutEquals(labels.systemGain),
          withoutEquals(labels.additionalGain)};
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
  link::LinkTexts given;
  for (std::size_t slot = 0; slot < texts.size(); ++slot) {
    if (!texts[slot].empty()) given[slot] = texts[slot];
  }
  try {
    const link::Sweep sweep =
        link::runSweep(given, *number, {request.from, request.to, request.step});
    std::string csv;
    link::Output out([&csv](std::string_view chunk) {
      csv.append(chunk);
      return 0;
    });
    link::writeSweepCsv(out, sweep);
    out.flush();
    outcome.csv = std::move(csv);
  } catch (const link::UsageError& error) {
    outcome.reason = error.what();
  }
  return outcome;
}

}  // namespace skaldor::web
