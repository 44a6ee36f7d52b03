#include "web/link_form.h"

#include <optional>

#include "cli/link.h"
#include "cli/number_text.h"
#include "cli/output.h"
#include "cli/reports.h"
#include "cli/sweep.h"
#include "cli/usage_error.h"
#include "console/calculator_layout.h"
#include "model/link_parameters.h"
#include "model/units.h"

namespace skaldor::web {
namespace {

// The command line's mistakes begin with the option and its value ("--power 0: "); beside the
// field the reason alone says it.
std::string reasonOf(const cli::UsageError& error, int number, const std::string& text) {
  std::string message = error.what();
  const std::string subject = "--" + std::string(cli::linkOption(number).name) + " " + text + ": ";
  if (message.rfind(subject, 0) == 0) return message.substr(subject.size());
  return message;
}

// "Range (mi.) = " without its " = ".
std::string withoutEquals(const std::string& label) {
  return label.substr(0, label.size() - layout::kEquals.size());
}

}  // namespace

std::vector<FormField> formFields() {
  std::vector<FormField> fields;
  for (const cli::LinkOption& option : cli::kLinkOptions) {
    FormField field;
    field.option = option.name;
    field.number = option.number;
    field.label = option.number == 0 ? figureLabel(Figure::kFrequency) : rowLabelOf(option.number);
    field.unit = cli::unitSymbol(option.number);
    field.sweepable = cli::sweepableNumber(option.name).has_value();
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
  cli::Link link;
  bool complete = true;
  for (const cli::LinkOption& option : cli::kLinkOptions) {
    const auto slot = static_cast<std::size_t>(option.number);
    const std::string& text = texts[slot];
    if (text.empty()) {
      complete = false;
      continue;
    }
    try {
      cli::readOption(link, option.number, text);
      if (option.number != 0) outcome.gain[slot] = cli::shownFigure(link.table.gain[slot]);
    } catch (const cli::UsageError& error) {
      outcome.reason[slot] = reasonOf(error, option.number, text);
      complete = false;
    }
  }
  if (!complete) return outcome;
  try {
    const cli::LinkFigures figures =
        cli::figuresOf(link, [&link](int number) { return cli::optionSubject(link, number); });
    outcome.computed = true;
    outcome.systemGain = cli::shownFigure(figures.systemGain);
    outcome.range = cli::shownFigure(figures.range.rangeMiles);
    if (figures.showsAdditionalGain()) {
      outcome.additionalGain = cli::shownFigure(figures.range.additionalGain);
    }
  } catch (const cli::UsageError& error) {
    outcome.linkReason = error.what();
  }
  return outcome;
}

SweepOutcome workOutSweep(const FieldTexts& texts, const SweepRequest& request) {
  SweepOutcome outcome;
  const std::optional<int> number = cli::sweepableNumber(request.parameter);
  if (!number) return outcome;
  cli::LinkTexts given;
  for (std::size_t slot = 0; slot < texts.size(); ++slot) {
    if (!texts[slot].empty()) given[slot] = texts[slot];
  }
  try {
    const cli::Sweep sweep =
        cli::runSweep(given, *number, {request.from, request.to, request.step});
    std::string csv;
    cli::Output out([&csv](std::string_view chunk) {
      csv.append(chunk);
      return 0;
    });
    cli::writeSweepCsv(out, sweep);
    out.flush();
    outcome.csv = std::move(csv);
  } catch (const cli::UsageError& error) {
    outcome.reason = error.what();
  }
  return outcome;
}

}  // namespace skaldor::web
