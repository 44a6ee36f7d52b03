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

namespace skaldor::cli {

struct OptionSpec {
  std::string_view name;  // without its dashes
  std::string typeName;   // what the help shows as its value; empty for a flag
  std::string help;
};

struct CommandSpec {
  std::string_view name;
  std::string_view summary;     // a line in the program's help
  std::string_view positional;  // what the help calls the positional argument; empty for none
  std::string positionalHelp;
  std::vector<OptionSpec> options;  // in the help's order; --help comes with every command
};

// `skaldor range`, `skaldor sweep` and `skaldor solve`. `skaldor help [COMMAND]` is the same
// as `skaldor [COMMAND] --help`.
const std::vector<CommandSpec>& commandSpecs();
// "range, sweep, solve or help".
std::string commandNames();
// The commands beside those: `skaldor help [COMMAND]`, which the parser answers itself, and
// `skaldor completion SHELL`, the script that completes the others in that shell.
const CommandSpec& helpCommand();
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
