#pragma once
// What shell completion offers, read from the program's own tables: its commands and their
// positional words, each command's options with their help, and what each option's value may be.
// Every shell's script is written from this alone, so that an option, a parameter, a format or a
// unit added to those tables needs nothing in any script.

#include <string>
#include <vector>

namespace skaldor::cli {

// What completion offers for the value of an option.
struct CompletionValue {
  enum class Kind {
    kNone,       // a flag: no value
    kWords,      // one of `words`
    kFile,       // a file name, or - for standard input
    kNumber,     // a number, which may end with one of `words` (its units)
    kParameter,  // a number in the units of the command's positional parameter (its option's)
    kText,       // text of the user's own, such as a site's coordinates: nothing to offer
  };
  Kind kind = Kind::kNone;
  std::vector<std::string> words;

  bool operator==(const CompletionValue&) const = default;
};

// A word completion offers, with the help shown beside it where a shell shows one.
struct CompletionWord {
  std::string word;
  std::string help;
};

struct CompletionOption {
  std::string name;  // with its dashes: "--power"
  std::string help;
  CompletionValue value;
};

struct CompletionCommand {
  std::string name;  // empty for the program itself, whose positional words are its commands
  std::vector<CompletionWord> positionals;  // what its positional argument may be; empty: none
  std::vector<CompletionOption> options;    // in the help's order
};

struct CompletionModel {
  // The program itself first, then each command in the help's order.
  std::vector<CompletionCommand> commands;

  // The value every command that has the option takes. Options of one name take one kind of
  // value, whichever command has them.
  struct NamedValue {
    std::string name;
    CompletionValue value;
  };
  std::vector<NamedValue> values() const;
};

const CompletionModel& completionModel();

}  // namespace skaldor::cli
