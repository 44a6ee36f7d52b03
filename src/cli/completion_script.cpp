/*
 * Picks the function that writes a shell's completion script and holds the helpers that turn the
 * model into shell text. A writer such as the zsh one asks for keyed word lists, and
 * posixCaseFunction groups these by equal words, quotes them and wraps them into the arms of a
 * case statement. No state is kept between calls.
 */
#include "cli/completion_script.h"

#include <algorithm>
#include <array>

#include "cli/completion_shells.h"
#include "link/suggestion.h"
#include "link/usage_error.h"

namespace skaldor::cli {
namespace {

struct Shell {
  std::string_view name;  // as `skaldor completion` takes it
  std::string (*script)(const CompletionModel& model);
};

// The lookup, the list of names and the suggestion for a wrong name all read this table, and names
// are listed in its order.
constexpr std::array kShells = {
    Shell{"bash", bashCompletion},
    Shell{"zsh", zshCompletion},
    Shell{"fish", fishCompletion},
};

// The characters a word may hold and still be given bare to bash and zsh.
bool isPlain(char c) {
  // The ranges are ASCII whatever the locale, so blanks, '=', '~', '$' and the bytes of non-ASCII
  // text lead to quotes.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '+' || c == '/' || c == ',' || c == ':' || c == '@' ||
         c == '%';
}

constexpr std::size_t kScriptWidth = 100;

}  // namespace

std::string completionShellNames() {
  std::string names;
  for (std::size_t i = 0; i < kShells.size(); ++i) {
    // With three names, i = 1 is preceded by ", " and i = 2, the last, by " or ".
    if (i > 0) names += i + 1 < kShells.size() ? ", " : " or ";
    names += kShells[i].name;
  }
  return names;
}

std::string completionScript(std::string_view shell) {
  for (const Shell& known : kShells) {
    if (known.name == shell) return known.script(completionModel());
  }
  std::vector<std::string_view> names;
  names.reserve(kShells.size());
  for (const Shell& known : kShells) names.push_back(known.name);
  throw link::UsageError("completion " + std::string(shell.empty() ? "''" : shell) +
                         ": not a shell skaldor completes in; one of " + completionShellNames() +
                         link::didYouMean(shell, names));
}

std::string posixQuoted(std::string_view word) {
  // all_of holds for an empty word, so that is tested apart: left bare it would vanish from the
  // array, where '' stays a word.
  if (!word.empty() && std::all_of(word.begin(), word.end(), isPlain)) return std::string(word);
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so they are closed, an escaped quote is added
      // and they are opened again: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::vector<std::string> valueWords(const CompletionValue& value) {
  using Kind = CompletionValue::Kind;
  std::vector<std::string> words;
  switch (value.kind) {
    case Kind::kNone:
      words.emplace_back("flag");
      break;
    case Kind::kWords:
      words.emplace_back("words");
      break;
    case Kind::kFile:
      words.emplace_back("file");
      break;
    case Kind::kNumber:
      words.emplace_back("number");
      break;
    case Kind::kParameter:
      words.emplace_back("parameter");
      break;
    case Kind::kText:
      words.emplace_back("text");
      break;
  }
  // The kind stays ahead of the words, since the zsh logic reads it from reply[1] and then shifts
  // it off.
  words.insert(words.end(), value.words.begin(), value.words.end());
  return words;
}

std::vector<CaseArm> caseArms(const std::vector<KeyedWords>& lists) {
  std::vector<CaseArm> arms;
  for (const KeyedWords& list : lists) {
    // Words are compared in order. Keys a, b and c with words x, y and x give the arms {a, c} and
    // {b}.
    const auto arm = std::find_if(arms.begin(), arms.end(),
                                  [&](const CaseArm& a) { return a.words == list.words; });
    if (arm == arms.end()) {
      arms.push_back({{list.key}, list.words});
    } else {
      arm->keys.push_back(list.key);
    }
  }
  return arms;
}

std::vector<KeyedWords> positionalLists(const CompletionModel& model, EntryText entry) {
  std::vector<KeyedWords> lists;
  for (const CompletionCommand& command : model.commands) {
    // Without a list the command falls to the '*' arm of posixCaseFunction, which is empty unless
    // the caller says otherwise.
    if (command.positionals.empty()) continue;
    KeyedWords list{command.name, {}};
    for (const CompletionWord& word : command.positionals) {
      list.words.push_back(entry(word.word, word.help));
    }
    lists.push_back(list);
  }
  return lists;
}

std::vector<KeyedWords> optionLists(const CompletionModel& model, EntryText entry) {
  std::vector<KeyedWords> lists;
  for (const CompletionCommand& command : model.commands) {
    KeyedWords list{command.name, {}};
    for (const CompletionOption& option : command.options) {
      list.words.push_back(entry(option.name, option.help));
    }
    lists.push_back(list);
  }
  return lists;
}

std::vector<KeyedWords> valueLists(const CompletionModel& model) {
  std::vector<KeyedWords> lists;
  for (const CompletionModel::NamedValue& named : model.values()) {
    lists.push_back({named.name, valueWords(named.value)});
  }
  return lists;
}

std::string posixCaseFunction(std::string_view name, std::string_view variable,
                              const std::vector<KeyedWords>& lists,
                              const std::vector<std::string>& otherwise) {
  std::string out = std::string(name) + "() {\n  case $1 in\n";
  const auto arm = [&](const std::string& pattern, const std::vector<std::string>& words) {
    // Wrapped lines align under the first word: for key a and variable reply that is column 14.
    // The 4 passed as closing is the length of ") ;;".
    const std::string start = "    " + pattern + ") " + std::string(variable) + "=(";
    out += start + wrappedWords(words, start.size(), start.size(), posixQuoted, {}, 4) + ") ;;\n";
  };
  for (const CaseArm& each : caseArms(lists)) {
    if (each.words == otherwise) continue;  // the last arm says it
    std::string pattern;
    for (const std::string& key : each.keys) {
      if (!pattern.empty()) pattern += " | ";
      // Quoted, a key matches only itself, and the program's empty key becomes '', so the pattern
      // is never empty after the first key.
      pattern += posixQuoted(key);
    }
    arm(pattern, each.words);
  }
  // A case statement takes the first arm that matches, so '*' has to come last.
  arm("*", otherwise);
  return out + "  esac\n}\n";
}

std::string wrappedWords(const std::vector<std::string>& words, std::size_t start,
                         std::size_t indent, std::string (*quote)(std::string_view),
                         std::string_view lineEnd, std::size_t closing) {
  std::string out;
  std::size_t column = start;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string quoted = quote(words[i]);
    const std::size_t after = i + 1 < words.size() ? lineEnd.size() : closing;
    if (!out.empty()) {
      // At column 90, a word of 5 with 4 characters to close makes 100 and fits; a word of 6
      // starts a new line.
      if (column + 1 + quoted.size() + after > kScriptWidth) {
        out += std::string(lineEnd) + "\n" + std::string(indent, ' ');
        column = indent;
      } else {
        out += ' ';
        ++column;
      }
    }
    out += quoted;
    column += quoted.size();
  }
  return out;
}

}  // namespace skaldor::cli
