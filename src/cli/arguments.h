#pragma once
// The command line's grammar, read by one parser and shown by the help:
//   skaldor [-h | --help | -V | --version]
//   skaldor COMMAND [OPTIONS] [POSITIONAL]
// An option's value is the next argument, or follows it after "=" (--power=25); an argument that
// starts with "--" is never taken as a value, so a value that does is given after "=". A flag
// takes no value. "--" ends the options: every argument after it is a positional one.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/units.h"

namespace skaldor::cli {

// What an option sets.
enum class Option {
  kLink,      // a value of the link: the frequency or a parameter
  kFrom,      // the sweep's first value,
  kTo,        // its last,
  kStep,      // and its step
  kChart,     // the sweep's chart
  kRange,     // the range solve reaches
  kFormat,    // the output format
  kUnits,     // the units of text output
  kInput,     // the file of links
  kDistance,  // the distance the link must reach
  kSite,      // where a station stands: number 0 for station 1, 1 for station 2
  kKeep,      // the file's columns to carry through
};

// Every option of every command is one of these, made from the declarations of what it sets
// (the link's options, the sweep's, the formats...), so that the parser, the help and the
// completions take the same names and words.
struct OptionSpec {
  Option option;
  int number = 0;             // Option::kLink: 0 for the frequency, else the parameter's number
  std::string_view name;      // without its dashes
  std::string typeName = {};  // what the help shows as its value; empty for a flag
  std::string help;
  // What the value may be: a number that may end with a unit of `quantity` (--from, --to and
  // --step: a unit of the swept parameter, so none here), one of `choices`, or a file.
  std::optional<Quantity> quantity = {};
  std::vector<std::string_view> choices = {};
  bool file = false;
};

// The flags of the program itself, each with its short form.
struct FlagSpec {
  std::string_view name;       // without its dashes
  std::string_view shortName;  // "-h"
  std::string_view help;
};
inline constexpr FlagSpec kHelpFlag = {"help", "-h", "Print this help message and exit"};
inline constexpr FlagSpec kVersionFlag = {"version", "-V",
                                          "Print the program's name and version and exit"};

enum class Command { kRange, kSweep, kSolve, kCompletion };

struct CommandSpec {
  Command command;
  std::string_view name;
  std::string_view summary;          // a line in the program's help
  std::string_view positional = {};  // what the help calls the positional argument; empty for none
  std::string positionalHelp = {};
  std::vector<std::string_view> positionalChoices = {};  // the names it may be
  std::vector<OptionSpec> options = {};  // in the help's order; --help comes with every command
};

// `skaldor range`, `skaldor sweep` and `skaldor solve`. `skaldor help [COMMAND]` is the same
// as `skaldor [COMMAND] --help`.
const std::vector<CommandSpec>& commandSpecs();
inline constexpr std::string_view kHelpCommand = "help";
inline constexpr std::string_view kHelpCommandSummary = "This help, or a command's";
// "range, sweep, solve or help".
std::string commandNames();
// `skaldor completion SHELL`, beside those: the script that completes them in that shell.
const CommandSpec& completionCommand();

struct Arguments {
  enum class Request { kRun, kHelp, kVersion };
  Request request = Request::kRun;
  const CommandSpec* command = nullptr;                    // none: the program itself
  std::map<std::string, std::string, std::less<>> values;  // by option name, as given
  std::vector<std::string> flags;                          // the flags given, by name
  std::optional<std::string> positional;
  // The first mistake, as the text after "skaldor: ". A request for help or the version is
  // answered whatever mistakes the line holds besides.
  std::optional<std::string> mistake;

  bool hasFlag(std::string_view name) const;
  const std::string* value(std::string_view name) const;
};

Arguments parseArguments(const std::vector<std::string>& arguments);

}  // namespace skaldor::cli
