#include "cli/help_text.h"

#include <string_view>
#include <vector>

#include "cli/chart.h"
#include "link/link_options.h"
#include "link/solve.h"
#include "link/sweep.h"

namespace skaldor::cli {
namespace {

#ifndef SKALDOR_VERSION
#define SKALDOR_VERSION "unknown"
#endif
// The build sets these from the copyright file and the package's maintainer.
#ifndef SKALDOR_COPYRIGHT
#define SKALDOR_COPYRIGHT "The skaldor developers"
#endif
#ifndef SKALDOR_LICENSE
#define SKALDOR_LICENSE "MIT"
#endif
#ifndef SKALDOR_BUG_ADDRESS
#define SKALDOR_BUG_ADDRESS "the package's maintainer"
#endif

// The help's last line, as GNU programs end theirs.
constexpr std::string_view kReportBugs = "Report bugs to: " SKALDOR_BUG_ADDRESS "\n";

constexpr std::size_t kDescriptionColumn = 24;  // where every description starts, from 0

// The parameter the examples of sweep and solve work on: the second station's antenna height.
constexpr int kExampleParameter = 6;

constexpr std::string_view kNumbers =
    "Numbers are read as answers on the screen are: 1E3 is 1000, &H10 is 16, 5% is 5.\n"
    "A number may end with a unit, in either case: 15m, 37dBm, 146520kHz, 40km; a\n"
    "sensitivity in dBm is the power across 50 ohms. Without one it is in the unit\n"
    "the option names.\n";

// The screen's picture, which text output shows every figure through.
constexpr std::string_view kPictures =
    "Text shows each figure as the screen does, in its picture ####.#; a figure too\n"
    "wide for it has a % before it: %10000.0, or % 151.3E+36 for 151.3 x 10^36.\n";

// "--name value".
std::string optionWords(std::string_view name, std::string_view value) {
  return "--" + std::string(name) + " " + std::string(value);
}

// A command of the examples: `words`, then the example link's options but `skipped`, then
// `after`.
std::vector<std::string> exampleWords(std::vector<std::string> words, int skipped = -1,
                                      const std::vector<std::string>& after = {}) {
  const link::LinkTexts example = link::exampleLink();
  for (const link::LinkOption& option : link::linkOptions()) {
    if (option.number == skipped) continue;
    words.push_back(optionWords(option.name, *example[static_cast<std::size_t>(option.number)]));
  }
  words.insert(words.end(), after.begin(), after.end());
  return words;
}

// The command indented by two blanks, broken where a shell takes a backslash and a line end as a
// blank, so that every line fits 80 columns; an option and its value stay on one line, and the
// lines after the first are indented by six.
std::string exampleCommand(const std::vector<std::string>& words) {
  constexpr std::string_view kBreak = " \\";
  std::string out;
  std::string line = "  " + words.front();
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (line.size() + 1 + words[i].size() + kBreak.size() > kHelpWidth) {
      out += line + std::string(kBreak) + "\n";
      line = "     ";
    }
    line += ' ';
    line += words[i];
  }
  return out + line;
}

// The example of a command on the example link; in the command's own help, a sweep's example
// asks for the chart too.
std::string exampleOf(const CommandSpec& command, bool ownHelp) {
  const std::string name(command.name);
  const std::string parameter(link::linkOption(kExampleParameter).name);
  switch (command.command) {
    case Command::kSweep: {
      std::vector<std::string> chart;
      if (ownHelp) chart.push_back("--" + std::string(kChartOption));
      return exampleCommand(
          exampleWords({"skaldor", name, parameter, optionWords(link::kFromOption, "10"),
                        optionWords(link::kToOption, "100"), optionWords(link::kStepOption, "10")},
                       kExampleParameter, chart));
    }
    case Command::kSolve:
      return exampleCommand(exampleWords(
          {"skaldor", name, parameter, optionWords(link::kRangeOption, "25")}, kExampleParameter));
    case Command::kCompletion:
      return exampleCommand({"skaldor", name, "bash"});
    case Command::kRange:
      break;
  }
  return exampleCommand(exampleWords({"skaldor", name}));
}

// "  NAME   description", the description from column 24 and broken between words so that no
// line passes 80 columns; a name too long for its column puts the description on the next line.
std::string entry(std::string_view name, std::string_view description) {
  std::string out = "  " + std::string(name);
  const std::string indent(kDescriptionColumn, ' ');
  if (out.size() < kDescriptionColumn) {
    out.resize(kDescriptionColumn, ' ');
  } else {
    out += "\n" + indent;
  }
  std::size_t column = kDescriptionColumn;
  bool first = true;
  while (!description.empty()) {
    const std::size_t blank = description.find(' ');
    const std::string_view word = description.substr(0, blank);
    description.remove_prefix(blank == std::string_view::npos ? description.size() : blank + 1);
    if (!first && column + 1 + word.size() > kHelpWidth) {
      out += "\n" + indent;
      column = kDescriptionColumn;
      first = true;
    }
    if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  return out + "\n";
}

std::string optionEntry(const OptionSpec& option) {
  std::string name = "--";
  name += option.name;
  if (!option.typeName.empty()) {
    name += ' ';
    name += option.typeName;
  }
  return entry(name, option.help);
}

// "-h,--help   Print this help message and exit".
std::string flagEntry(const FlagSpec& flag) {
  return entry(std::string(flag.shortName) + ",--" + std::string(flag.name), flag.help);
}

std::string commandFooter(const CommandSpec& command) {
  switch (command.command) {
    case Command::kCompletion:
      return "The script completes the commands, the options not yet given (with their help\n"
             "in zsh and fish), their values and the units a number may end with. The\n"
             "install puts each shell's script where that shell reads it.\n\nExample:\n"
             "  skaldor completion bash > ~/.local/share/bash-completion/completions/skaldor\n";
    case Command::kSweep:
      return std::string(kNumbers) + std::string(kPictures) +
             "The k-th value is the float nearest to A + k x S in decimal; B and S are in the\n"
             "unit of A (its option's own when A names none), named or not.\n"
             "Every link option but the swept one is required.\n\nExample:\n" +
             exampleOf(command, true) + "\n";
    case Command::kSolve:
      return std::string(kNumbers) + std::string(kPictures) +
             "The value is the least power, height or antenna gain, or the greatest\n"
             "sensitivity, coax loss or frequency, whose range is at least R, exact to the\n"
             "last bit. Exit status 3: no value reaches R; 4: every value does.\n"
             "Every link option but the solved one is required.\n\nExample:\n" +
             exampleOf(command, true) + "\n";
    case Command::kRange:
      break;
  }
  return std::string(kNumbers) + std::string(kPictures) +
         "With --input FILE (- for standard input), one link per row of a CSV file whose\n"
         "header names the options; options given here fill the columns it lacks. Exit\n"
         "status 5: some rows were wrong (each told on standard error and in the output).\n"
         "\nExample:\n" +
         exampleOf(command, true) + "\n";
}

}  // namespace

std::string programHelp() {
  std::string out =
      "skaldor works out the range in miles of a two-station FM radio link from its\n"
      "frequency, power, receiver sensitivity, antenna heights, gains, coax losses and\n"
      "terrain.\n\n"
      "Ways to use it:\n"
      "  skaldor          the interactive 80x25 calculator screen (no arguments)\n"
      "  skaldor range    one link given as options: its gains, system gain and range,\n"
      "                   or one link per row of a CSV file (--input FILE)\n"
      "  skaldor sweep    the range as one parameter runs over a span, with a chart\n"
      "  skaldor solve    the value of one parameter at which the link reaches a range\n"
      "  skaldor help     this help, or a command's (skaldor help solve)\n"
      "  skaldor completion SHELL\n"
      "                   the script that completes skaldor in bash, zsh or fish\n\n"
      "Usage: skaldor [OPTIONS] SUBCOMMAND\n\nOptions:\n";
  out += flagEntry(kHelpFlag);
  out += flagEntry(kVersionFlag);
  out += "\nSubcommands:\n";
  for (const CommandSpec& command : commandSpecs()) out += entry(command.name, command.summary);
  out += entry(completionCommand().name, completionCommand().summary);
  out += "\nExamples:\n" + exampleCommand({"skaldor"}) + "\n";
  for (const CommandSpec& command : commandSpecs()) out += exampleOf(command, false) + "\n";
  out += "\nskaldor help COMMAND, or skaldor COMMAND --help, lists a command's options.\n";
  return out + "\n" + std::string(kReportBugs);
}

namespace {

constexpr std::string_view kLinkOptionsWord = "LINK-OPTIONS";

// A paragraph broken between words so that no line passes the help's width.
std::string wrapped(std::string_view text) {
  std::string out;
  std::string line;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    if (!line.empty() && line.size() + 1 + word.size() > kHelpWidth) {
      out += line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  return out + line + "\n";
}

// The usage lines of a command, with what it requires marked so: its positional argument, the
// options it cannot do without (--from, --to, --step; --range) and the link's options, which
// stand for all eleven; the options in brackets are those it may do without. A command that reads
// a file of links has the form that does so on a line of its own.
std::string usageLines(const CommandSpec& command) {
  const std::string start = "skaldor " + std::string(command.name);
  std::string required;
  bool link = false;
  const OptionSpec* input = nullptr;
  for (const OptionSpec& option : command.options) {
    switch (option.option) {
      case Option::kFrom:
      case Option::kTo:
      case Option::kStep:
      case Option::kRange:
        required += " --" + std::string(option.name) + " " + option.typeName;
        break;
      case Option::kLink:
        link = true;
        break;
      case Option::kInput:
        input = &option;
        break;
      default:
        break;
    }
  }
  std::string out = "Usage: " + start;
  if (!command.positional.empty()) out += " " + std::string(command.positional);
  out += required;
  if (link) out += " " + std::string(kLinkOptionsWord);
  out += " [OPTIONS]\n";
  if (input != nullptr) {
    out += "   or: " + start + " --" + std::string(input->name) + " " + input->typeName + " [" +
           std::string(kLinkOptionsWord) + "] [OPTIONS]\n";
  }
  if (link) {
    const auto& options = link::linkOptions();
    std::string legend = std::string(kLinkOptionsWord) + " are --" +
                         std::string(options.front().name) + " to --" +
                         std::string(options.back().name) + " below, each required";
    if (!command.positional.empty()) legend += " but " + std::string(command.positional);
    if (input != nullptr) {
      legend += "; with --" + std::string(input->name) + ", those the file has no column for";
    }
    out += wrapped(legend + ".");
  }
  return out;
}

}  // namespace

std::string commandHelp(const CommandSpec& command) {
  std::string out = std::string(command.summary) + "\n" + usageLines(command) + "\n";
  if (!command.positional.empty()) {
    out += "Positionals:\n";
    out += entry(command.positional, command.positionalHelp);
    out += "\n";
  }
  out += "Options:\n";
  out += flagEntry(kHelpFlag);
  for (const OptionSpec& option : command.options) out += optionEntry(option);
  return out + "\n" + commandFooter(command) + "\n" + std::string(kReportBugs);
}

std::string versionText() {
  return std::string("skaldor ") + SKALDOR_VERSION +
         "\n"
         "Copyright (C) " SKALDOR_COPYRIGHT
         "\n"
         "License " SKALDOR_LICENSE " <https://opensource.org/licenses/" SKALDOR_LICENSE
         ">\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace skaldor::cli
