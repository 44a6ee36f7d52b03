#include "cli/completion_model.h"

#include <algorithm>
#include <string_view>

#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/link_options.h"
#include "cli/output_formats.h"
#include "cli/shown_units.h"
#include "units/input_units.h"

namespace skaldor::cli {
namespace {

using Kind = CompletionValue::Kind;

// The units a number of the quantity may end with, one spelling each.
CompletionValue numberIn(Quantity quantity) {
  CompletionValue value{Kind::kNumber, {}};
  for (const InputUnit& unit : unitsOf(quantity)) {
    if (!unit.otherSpelling) value.words.emplace_back(unit.symbol);
  }
  return value;
}

const LinkOption* linkOptionNamed(std::string_view name) {
  const auto* found = std::find_if(kLinkOptions.begin(), kLinkOptions.end(),
                                   [&](const LinkOption& option) { return option.name == name; });
  return found == kLinkOptions.end() ? nullptr : &*found;
}

// What the value of a link option may be: a letter of the parameter's, or a number in its units.
CompletionValue linkValue(const LinkOption& option) {
  if (!isLetterParameter(option.number)) return numberIn(quantityOf(option.number));
  CompletionValue value{Kind::kWords, {}};
  for (const char letter : linkParameter(option.number).letters)
    value.words.emplace_back(1, letter);
  return value;
}

// The options beside the link's, by name. An option with a value that none of these names is
// offered no value (a test sees to it that there is none).
CompletionValue otherValue(std::string_view name) {
  CompletionValue value{Kind::kWords, {}};
  if (name == "format") {
    for (const OutputFormat& format : kOutputFormats) value.words.emplace_back(format.name);
  } else if (name == "units") {
    for (const ShownUnits& units : kShownUnits) value.words.emplace_back(units.name);
  } else if (name == "input") {
    value.kind = Kind::kFile;
  } else if (name == "range") {
    value = numberIn(Quantity::kDistance);
  } else if (name == "from" || name == "to" || name == "step") {
    value.kind = Kind::kParameter;
  }
  return value;
}

CompletionOption optionOf(const OptionSpec& spec) {
  CompletionOption option{"--" + std::string(spec.name), spec.help, {}};
  if (!spec.typeName.empty()) {
    const LinkOption* link = linkOptionNamed(spec.name);
    option.value = link != nullptr ? linkValue(*link) : otherValue(spec.name);
  }
  return option;
}

const CompletionOption kHelpOption{"--help", std::string(kHelpOptionHelp), {}};

CompletionCommand commandOf(const CommandSpec& spec) {
  CompletionCommand command{std::string(spec.name), {}, {kHelpOption}};
  // A positional argument is the parameter to sweep or solve for: one of the sweepable options.
  if (!spec.positional.empty()) {
    for (const LinkOption& option : kLinkOptions) {
      if (sweepableNumber(option.name)) {
        command.positionals.push_back({std::string(option.name), std::string(option.help)});
      }
    }
  }
  for (const OptionSpec& option : spec.options) command.options.push_back(optionOf(option));
  return command;
}

CompletionModel makeModel() {
  CompletionModel model;
  // The program's own options, its commands and `help COMMAND`, as its help lists them.
  CompletionCommand program{
      {}, {}, {kHelpOption, {"--version", std::string(kVersionOptionHelp), {}}}};
  CompletionCommand help{std::string(helpCommand().name), {}, {}};
  for (const CommandSpec& spec : commandSpecs()) {
    model.commands.push_back(commandOf(spec));
    const CompletionWord word{std::string(spec.name), std::string(spec.summary)};
    program.positionals.push_back(word);
    help.positionals.push_back(word);
  }
  program.positionals.push_back({help.name, std::string(helpCommand().summary)});
  model.commands.insert(model.commands.begin(), std::move(program));
  model.commands.push_back(std::move(help));
  return model;
}

}  // namespace

std::vector<CompletionModel::NamedValue> CompletionModel::values() const {
  std::vector<NamedValue> named;
  for (const CompletionCommand& command : commands) {
    for (const CompletionOption& option : command.options) {
      const bool known = std::any_of(named.begin(), named.end(),
                                     [&](const NamedValue& n) { return n.name == option.name; });
      if (!known) named.push_back({option.name, option.value});
    }
  }
  return named;
}

const CompletionModel& completionModel() {
  static const CompletionModel model = makeModel();
  return model;
}

}  // namespace skaldor::cli
