#include "cli/completion_model.h"

#include <algorithm>
#include <string_view>

#include "cli/arguments.h"
#include "link/link_options.h"
#include "units/input_units.h"

namespace skaldor::cli {
namespace {

using Kind = CompletionValue::Kind;

// What an option's value may be, as its declaration says.
CompletionValue valueOf(const OptionSpec& spec) {
  if (spec.typeName.empty()) return {};
  if (spec.file) return {Kind::kFile, {}};
  if (spec.option == Option::kFrom || spec.option == Option::kTo || spec.option == Option::kStep) {
    return {Kind::kParameter, {}};
  }
  if (spec.quantity) {
    // The units a number of the quantity may end with, one spelling each.
    CompletionValue value{Kind::kNumber, {}};
    for (const InputUnit& unit : unitsOf(*spec.quantity)) {
      if (!unit.otherSpelling) value.words.emplace_back(unit.symbol);
    }
    return value;
  }
  if (spec.choices.empty()) return {Kind::kText, {}};
  return {Kind::kWords, {spec.choices.begin(), spec.choices.end()}};
}

CompletionOption optionOf(const OptionSpec& spec) {
  return {"--" + std::string(spec.name), spec.help, valueOf(spec)};
}

CompletionOption flagOf(const FlagSpec& flag) {
  return {"--" + std::string(flag.name), std::string(flag.help), {}};
}

CompletionCommand commandOf(const CommandSpec& spec) {
  CompletionCommand command{std::string(spec.name), {}, {flagOf(kHelpFlag)}};
  // A positional argument is the parameter to sweep or solve for: one of the sweepable options.
  if (!spec.positional.empty()) {
    for (const link::LinkOption& option : link::linkOptions()) {
      if (link::sweepableNumber(option.name)) {
        command.positionals.push_back({std::string(option.name), std::string(option.about)});
      }
    }
  }
  for (const OptionSpec& option : spec.options) command.options.push_back(optionOf(option));
  return command;
}

CompletionModel makeModel() {
  CompletionModel model;
  // The program's own flags, its commands and `help COMMAND`, as its help lists them.
  CompletionCommand program{{}, {}, {flagOf(kHelpFlag), flagOf(kVersionFlag)}};
  CompletionCommand help{std::string(kHelpCommand), {}, {}};
  for (const CommandSpec& spec : commandSpecs()) {
    model.commands.push_back(commandOf(spec));
    const CompletionWord word{std::string(spec.name), std::string(spec.summary)};
    program.positionals.push_back(word);
    help.positionals.push_back(word);
  }
  program.positionals.push_back({help.name, std::string(kHelpCommandSummary)});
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
