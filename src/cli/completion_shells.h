#pragma once
// The writers of each shell's completion script, and what they share: each script holds the
// model's words as data, in case statements, beside the shell's own logic, which names none.

#include <string>
#include <string_view>
#include <vector>

#include "cli/completion_model.h"

namespace skaldor::cli {

std::string bashCompletion(const CompletionModel& model);
std::string zshCompletion(const CompletionModel& model);
std::string fishCompletion(const CompletionModel& model);

// A word as bash and zsh read it: bare when it holds nothing the shell would take apart, else
// in single quotes.
std::string posixQuoted(std::string_view word);

// What an option's value may be, as the scripts hold it: the kind ("flag", "words", "file",
// "number" or "parameter"), then its words.
std::vector<std::string> valueWords(const CompletionValue& value);

// One arm of a case statement: the keys that lead to the same words.
struct CaseArm {
  std::vector<std::string> keys;
  std::vector<std::string> words;
};
struct KeyedWords {
  std::string key;
  std::vector<std::string> words;
};
// Keys with the same words share one arm, in the order of their first key.
std::vector<CaseArm> caseArms(const std::vector<KeyedWords>& lists);

// Each command's positional words and its options, keyed by the command's name ('' for the
// program), each as `entry` writes a word and its help; each option's value by its name.
using EntryText = std::string (*)(const std::string& word, const std::string& help);
std::vector<KeyedWords> positionalLists(const CompletionModel& model, EntryText entry);
std::vector<KeyedWords> optionLists(const CompletionModel& model, EntryText entry);
std::vector<KeyedWords> valueLists(const CompletionModel& model);

// A function of bash or zsh that sets the array `variable` to the words of its first argument's
// arm, or to `otherwise` for any other argument.
std::string posixCaseFunction(std::string_view name, std::string_view variable,
                              const std::vector<KeyedWords>& lists,
                              const std::vector<std::string>& otherwise = {});

// `words`, each as `quote` makes it, separated by blanks, from column `start` on, broken onto
// lines that end with `lineEnd` and begin with `indent` blanks so that none passes 100 columns,
// `closing` characters after the last word included, unless a word alone does.
std::string wrappedWords(const std::vector<std::string>& words, std::size_t start,
                         std::size_t indent, std::string (*quote)(std::string_view),
                         std::string_view lineEnd = {}, std::size_t closing = 0);

}  // namespace skaldor::cli
