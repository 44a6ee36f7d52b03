/*
 * Turns the words of a command line into one Arguments: the command, its values and flags as text,
 * its positional word, a request for help or version, and the first mistake. Tables describing the
 * commands are built on first use, and the parser looks words up in them and draws its suggestions
 * from them. Options are sought in the table of the command already read, so a command's own
 * options must follow its name. A mistake does not stop the reading, so a later request for help
 * or version is still recorded beside it. Values are not checked here against an option's choices
 * or quantity.
 */
#include "cli/arguments.h"

#include <algorithm>

#include "cli/batch.h"
#include "cli/chart.h"
#include "cli/completion_script.h"
#include "cli/output_formats.h"
#include "cli/shown_units.h"
#include "link/kept_columns.h"
#include "link/link_options.h"
#include "link/reach.h"
#include "link/reach_report.h"
#include "link/solve.h"
#include "link/suggestion.h"
#include "link/sweep.h"
#include "link/sweep_values.h"
#include "link/usage_error.h"
#include "model/numeric_error.h"
#include "units/unit_value.h"

namespace skaldor::cli {
namespace {

// Describes a link option by the kind of answer it takes: a letter parameter gets its list of
// answers, any other a quantity. The parser relies on that quantity to recognise a number whose
// unit was typed as a separate word.
OptionSpec linkOptionSpec(const link::LinkOption& option) {
  OptionSpec spec{.option = Option::kLink,
                  .number = option.number,
                  .name = option.name,
                  .typeName = link::typeName(option.number),
                  .help = link::optionHelp(option.number)};
  if (isLetterParameter(option.number)) {
    spec.choices = link::letterAnswers(option.number);
  } else {
    spec.quantity = link::quantityOf(option.number);
  }
  return spec;
}

// The link's options and those of how its results are written, which every command takes;
// `withMaps` for range, whose links a map can show.
std::vector<OptionSpec> linkOptionSpecs(bool withMaps = false) {
  std::vector<OptionSpec> specs;
  for (const link::LinkOption& option : link::linkOptions()) {
    specs.push_back(linkOptionSpec(option));
  }
  specs.push_back({.option = Option::kFormat,
                   .name = kFormatOption,
                   .typeName = "FORMAT",
                   .help = formatHelp(withMaps),
                   // One list of words for every command's --format, as the completions
                   // keep one per option; sweep and solve refuse a map's format themselves.
                   .choices = formatChoices(/*withMaps=*/true)});
  specs.push_back({.option = Option::kUnits,
                   .name = kUnitsOption,
                   .typeName = "UNITS",
                   .help = shownUnitsHelp(),
                   .choices = shownUnitsNames()});
  return specs;
}

// Where a link must reach, and what a file's rows carry through.
std::vector<OptionSpec> reachOptionSpecs() {
  std::vector<OptionSpec> specs = {
      {.option = Option::kDistance,
       .name = link::kDistanceName,
       .typeName = "D",
       .help = link::distanceHelp(),
       .quantity = Quantity::kDistance},
  };
  // The index is kept as the option's number and also picks its help, so the order of kSiteOptions
  // tells the sites apart.
  for (std::size_t i = 0; i < link::kSiteOptions.size(); ++i) {
    specs.push_back({.option = Option::kSite,
                     .number = static_cast<int>(i),
                     .name = link::kSiteOptions[i],
                     .typeName = "LAT,LON",
                     .help = link::siteHelp(i)});
  }
  specs.push_back({.option = Option::kKeep,
                   .name = link::kKeepOption,
                   .typeName = "NAME[,NAME...]",
                   .help = "columns of --input to carry through to the output beside the "
                           "results, as written"});
  return specs;
}

// Builds the three commands' tables. The link options are common to all of them; a file of links,
// distance, sites and kept columns belong to range alone.
std::vector<CommandSpec> makeCommandSpecs() {
  CommandSpec range{.command = Command::kRange,
                    .name = "range",
                    .summary = "One link's gains, system gain and range",
                    .options = linkOptionSpecs(/*withMaps=*/true)};
  range.options.push_back(
      {.option = Option::kInput,
       .name = kInputOption,
       .typeName = "FILE",
       .help = "a CSV file of links, - for standard input: a header line of option names, then "
               "a link per row",
       .file = true});
  const std::vector<OptionSpec> reach = reachOptionSpecs();
  range.options.insert(range.options.end(), reach.begin(), reach.end());
  CommandSpec sweep{.command = Command::kSweep,
                    .name = "sweep",
                    .summary = "The range as one parameter runs from --from to --to",
                    .positional = "PARAMETER",
                    .positionalHelp = "the parameter to sweep: " + link::sweepableNames(),
                    .positionalChoices = link::sweepableOptions()};
  // The first three have no quantity, so a stray unit after them brings no suggestion. --chart has
  // no typeName, which is what makes the parser read it as a flag.
  sweep.options = {
      {.option = Option::kFrom,
       .name = link::kFromOption,
       .typeName = "A",
       .help = "the first value"},
      {.option = Option::kTo,
       .name = link::kToOption,
       .typeName = "B",
       .help = "the last value, when a step lands on it"},
      {.option = Option::kStep,
       .name = link::kStepOption,
       .typeName = "S",
       .help = "the step, not 0, from A towards B; at most " +
               std::to_string(link::kMostSweepPoints) + " points"},
      {.option = Option::kChart,
       .name = kChartOption,
       .help = "a chart under the table (text on a terminal has it)"},
  };
  // Built once and copied into both sweep and solve. Later uses of link:: still mean the
  // namespace, since a name before :: is not looked up among variables.
  const std::vector<OptionSpec> link = linkOptionSpecs();
  sweep.options.insert(sweep.options.end(), link.begin(), link.end());
  CommandSpec solve{.command = Command::kSolve,
                    .name = "solve",
                    .summary = "The value of one parameter at which the link just reaches a range",
                    .positional = "PARAMETER",
                    .positionalHelp = "the parameter to solve for: " + link::sweepableNames(),
                    .positionalChoices = link::sweepableOptions()};
  solve.options = {
      {.option = Option::kRange,
       .name = link::kRangeOption,
       .typeName = "R",
       .help = "the range to reach; " + link::unitHelp(Quantity::kDistance),
       .quantity = Quantity::kDistance},
  };
  solve.options.insert(solve.options.end(), link.begin(), link.end());
  // This order is also the one in which commandNames() lists them.
  return {range, sweep, solve};
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of a short text, so "-" against "--" compares unequal instead of
  // reading past the end.
  return text.substr(0, prefix.size()) == prefix;
}

// An argument that names an option: "-x" or "--name", never "-" alone.
bool isOption(std::string_view argument) {
  // A negative number such as "-3" counts as an option too. It is read as a number only where
  // option() takes it as the value of the option before it, as in "--gain1 -3".
  return argument.size() > 1 && argument[0] == '-';
}

// Reads the arguments one by one, keeping the first mistake.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  Arguments parse() {
    // The loop has no step of its own: next_ moves past each word here, and once more in option()
    // when a value is taken from the following word.
    for (next_ = 0; next_ < arguments_.size();) {
      const std::string& argument = arguments_[next_++];
      // Just the first "--" is dropped; once options have ended, another one is an ordinary word.
      if (!optionsEnded_ && argument == "--") {
        optionsEnded_ = true;
      } else if (!optionsEnded_ && isOption(argument)) {
        option(argument);
      } else {
        positional(argument);
      }
    }
    // A request for help or version needs no command. After an unknown command this text is
    // discarded, as that mistake came first.
    if (!result_.command && result_.request == Arguments::Request::kRun) {
      mistake("no command given; one of " + commandNames());
    }
    // Empties the parser's result, so a parser serves for one call.
    return std::move(result_);
  }

 private:
  void mistake(std::string text) {
    if (!result_.mistake) result_.mistake = std::move(text);
  }

  void request(Arguments::Request request) {
    // The version is asked of the program alone and outranks its help.
    if (result_.request != Arguments::Request::kVersion) result_.request = request;
  }

  void option(const std::string& argument) {
    // Before a command is named, the program's version flag is accepted; after it, that name is
    // unknown unless the command's table has it.
    const bool top = result_.command == nullptr;
    if (argument == kHelpFlag.shortName) return request(Arguments::Request::kHelp);
    if (top && argument == kVersionFlag.shortName) return request(Arguments::Request::kVersion);
    if (!startsWith(argument, "--")) return mistake(argument + ": unknown option");

    const std::size_t equals = argument.find('=');
    // The first '=' divides the word: in "--power=25" it is at 7, so 5 characters from 2 give
    // "power" and the rest is "25". A value may hold further '=' signs. With none, npos as the
    // length takes the whole remainder.
    const std::string name = argument.substr(2, equals == std::string::npos ? equals : equals - 2);
    // Being optional, it tells "--power=", whose value is empty, from "--power", whose value is
    // the next word.
    const std::optional<std::string> attached =
        equals == std::string::npos ? std::nullopt
                                    : std::optional<std::string>(argument.substr(equals + 1));
    const bool flag = name == kHelpFlag.name || (top && name == kVersionFlag.name);
    // A flag of the program has no spec, so the tests below must ask about `flag` before they
    // touch `spec`.
    const OptionSpec* spec = flag ? nullptr : find(name);
    if (!flag && spec == nullptr) {
      return mistake(argument + ": unknown option" + link::didYouMean(name, optionNames(), "--"));
    }
    if (flag || spec->typeName.empty()) {
      if (attached) return mistake(argument + ": a flag takes no value");
      if (name == kHelpFlag.name) return request(Arguments::Request::kHelp);
      if (name == kVersionFlag.name) return request(Arguments::Request::kVersion);
      // Repeating a flag is harmless and recorded once, whereas a second value for an option is a
      // mistake.
      if (!result_.hasFlag(name)) result_.flags.push_back(name);
      return;
    }

    std::string value;
    // The next word is taken unless it starts with "--", so "-3" and "-" serve as values. In
    // "--gain1 --loss1 2", --gain1 lacks a value and --loss1 is still read as an option; a value
    // starting with "--" has to be attached with '='.
    if (attached) {
      value = *attached;
    } else if (next_ < arguments_.size() && !startsWith(arguments_[next_], "--")) {
      value = arguments_[next_++];
    } else {
      return mistake("--" + name + ": " + std::string(link::kNeedsValue));
    }
    // An empty value is no value either, and says so in the words a file's empty field has.
    if (value.empty()) return mistake("--" + name + " '': " + std::string(link::kNeedsValue));
    // The first value stays in force, and the message shows both.
    if (const std::string* first = result_.value(name)) {
      return mistake("--" + name + " " + value + ": already given as --" + name + " " + *first);
    }
    // Must come before the next line, which moves the value away. next_ already points past the
    // value here.
    if (spec->quantity) lastNumber_ = {spec, value, next_};
    result_.values.emplace(name, std::move(value));
  }

  // "; did you mean --power 25W?" for a unit given as an argument of its own after its number
  // ("--power 25 W"), where the two read together as a value with a unit.
  std::string unitSuggestion(const std::string& argument) const {
    // The stray word must directly follow the number. In "range --power 25 W" the value leaves
    // next at 3 and reading "W" makes next_ 4, so 3 + 1 matches; with another word between them it
    // does not.
    if (lastNumber_.spec == nullptr || lastNumber_.next + 1 != next_) return {};
    std::string joined = lastNumber_.value + argument;
    try {
      // Joined text that reads as a bare number has no unit, so there is nothing to suggest.
      if (readValueWithUnit(joined, *lastNumber_.spec->quantity).unit == nullptr) return {};
    } catch (const UnitError& error) {
      if (error.written.empty()) return {};
      joined = error.written;  // "25 watts": "25W"
    } catch (const NumericError&) {
      return {};
    }
    return "; did you mean --" + std::string(lastNumber_.spec->name) + " " + joined + "?";
  }

  // A word that is the program's flag without its dashes: "; did you mean '--version'?".
  static std::string flagSuggestion(const std::string& argument) {
    if (argument != kVersionFlag.name) return {};
    return "; did you mean '--" + std::string(kVersionFlag.name) + "'?";
  }

  // A word that is no option has one of three roles, tried in order: the command or `help`, then
  // the topic of `help`, then the command's own positional. A word left over is a mistake.
  void positional(const std::string& argument) {
    const std::string shown = link::valueText(argument);
    if (result_.command == nullptr && !helpCommand_) {
      if (argument == kHelpCommand) {
        // `skaldor help [COMMAND]`: the help of the program, or of the command named next.
        helpCommand_ = true;
        request(Arguments::Request::kHelp);
        return;
      }
      const CommandSpec* command = commandNamed(argument);
      if (command == nullptr) {
        return mistake(shown + ": unknown command" + link::didYouMean(argument, commandList()) +
                       flagSuggestion(argument));
      }
      result_.command = command;
      // An "--" before the command ends only the options in front of it: in "-- range --power 25",
      // --power is still read as an option.
      optionsEnded_ = false;  // the command's options follow
      return;
    }
    if (helpCommand_) {
      // Help takes one topic; a second word is refused even when it names a command.
      if (helpTopic_) return mistake(shown + ": unexpected argument");
      helpTopic_ = true;
      // `skaldor help help` is the program's help, which tells what help does.
      if (argument == kHelpCommand) return;
      result_.command = commandNamed(argument);
      if (result_.command == nullptr) {
        // Withdraws the help request made at the word `help`, leaving an ordinary run with a
        // mistake. A version request stays, as request() does not replace it.
        request(Arguments::Request::kRun);
        mistake("help " + shown + ": unknown command" + link::didYouMean(argument, commandList()) +
                flagSuggestion(argument));
      }
      return;
    }
    // Takes the word as it stands, and just once. A command with an empty `positional`, such as
    // range, refuses it below.
    if (!result_.command->positional.empty() && !result_.positional) {
      result_.positional = argument;
      return;
    }
    mistake(shown + (optionsEnded_ ? ": unexpected argument after --"
                                   : ": unexpected argument" + unitSuggestion(argument)));
  }

  // The completion command is kept out of commandSpecs(), so it is compared separately. Returned
  // pointers lead to static tables and outlive the parser.
  static const CommandSpec* commandNamed(std::string_view name) {
    const auto& commands = commandSpecs();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CommandSpec& c) { return c.name == name; });
    if (command != commands.end()) return &*command;
    return name == completionCommand().name ? &completionCommand() : nullptr;
  }

  // Unlike commandNames(), this includes completion, so a misspelling of it can be suggested too.
  static std::vector<std::string_view> commandList() {
    std::vector<std::string_view> names;
    for (const CommandSpec& command : commandSpecs()) names.push_back(command.name);
    names.push_back(kHelpCommand);
    names.push_back(completionCommand().name);
    return names;
  }

  // What an option may be called here: the command's options, or the program's own.
  std::vector<std::string_view> optionNames() const {
    // Has to match what option() accepts at this point, or a suggestion could name an option that
    // is then refused.
    std::vector<std::string_view> names = {kHelpFlag.name};
    if (result_.command == nullptr) names.push_back(kVersionFlag.name);
    if (result_.command != nullptr) {
      for (const OptionSpec& spec : result_.command->options) names.push_back(spec.name);
    }
    return names;
  }

  const OptionSpec* find(std::string_view name) const {
    // Without a command there is no table to search, so an option such as --power before the
    // command's name is unknown.
    if (result_.command == nullptr) return nullptr;
    for (const OptionSpec& spec : result_.command->options) {
      if (spec.name == name) return &spec;
    }
    return nullptr;
  }

  // The last value of a number option, and where the arguments went on after it.
  struct LastNumber {
    // Null until a number option has been read, which is how unitSuggestion() knows there is
    // nothing to join.
    const OptionSpec* spec = nullptr;
    std::string value;
    std::size_t next = 0;
  };

  // A reference, not a copy: the caller's list must outlive the parser and stay unchanged while it
  // reads.
  const std::vector<std::string>& arguments_;
  LastNumber lastNumber_;
  std::size_t next_ = 0;
  bool optionsEnded_ = false;
  // Once set, the next word is a topic instead of a command to run.
  bool helpCommand_ = false;
  bool helpTopic_ = false;  // `skaldor help` has named what it is the help of
  Arguments result_;
};

}  // namespace

const std::vector<CommandSpec>& commandSpecs() {
  // Built on the first call and never changed after, so pointers to a command or option in it,
  // such as the one in Arguments, stay valid.
  static const std::vector<CommandSpec> specs = makeCommandSpecs();
  return specs;
}

std::string commandNames() {
  std::string names;
  for (const CommandSpec& command : commandSpecs()) {
    names += command.name;
    names += ", ";
  }
  // Drops the ", " after the last name, giving "range, sweep, solve or help". There must be at
  // least one command: on an empty string, size() - 2 would wrap round and erase would throw.
  names.erase(names.size() - 2);
  return names + " or " + std::string(kHelpCommand);
}

const CommandSpec& completionCommand() {
  // It lists no options, so find() gives null for any name after it and just the help flags are
  // accepted.
  static const CommandSpec spec{Command::kCompletion,
                                "completion",
                                "The script that completes skaldor's commands in a shell",
                                "SHELL",
                                "the shell: " + completionShellNames(),
                                {}};
  return spec;
}

bool Arguments::hasFlag(std::string_view name) const {
  return std::find(flags.begin(), flags.end(), name) != flags.end();
}

// Null means the option was not given; the parser refuses empty values, so text found here is not
// empty. The pointer leads into this object and must not outlive it.
const std::string* Arguments::value(std::string_view name) const {
  const auto found = values.find(name);
  return found == values.end() ? nullptr : &found->second;
}

// A mistake in the words comes back inside the result and is not thrown, so callers must look at
// `mistake` before using the rest.
Arguments parseArguments(const std::vector<std::string>& arguments) {
  return Parser(arguments).parse();
}

}  // namespace skaldor::cli
