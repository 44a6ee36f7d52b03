// The fish completion script: the model's words, each with its help, in three functions, then the
// logic, which reads the line as the program's parser does and offers what may come next.

#include <string_view>

#include "cli/completion_shells.h"

namespace skaldor::cli {
namespace {

constexpr std::string_view kHeader =
    R"(# fish completion for skaldor, written by `skaldor completion fish` from the program's own
# tables: its commands, the options not yet given with their help, their values and the units a
# number may end with.
)";

constexpr std::string_view kData = R"(
# __skaldor_positionals NAME: the words the program ('') or a command takes as its positional
# argument, each with its help after a tab. __skaldor_options NAME: its options, so too.
# __skaldor_value OPTION: what the option's value may be, a word a line: "flag", "words" and the
# words, "file", "number" and the units a number may end with, "parameter", a number in the
# units of the command's positional parameter, or "text", the user's own, offered nothing.

)";

constexpr std::string_view kLogic = R"(
function __skaldor_complete
    set -l words (commandline -opc)
    set -l cur (commandline -ct)
    set -l command ''
    set -l parameter ''
    set -l expecting ''
    set -l given

    # The command, its positional argument and the options given, as the parser reads them.
    set -l commands (__skaldor_positionals '' | string replace -r -- '\t.*' '')
    for word in $words[2..-1]
        if test -n "$expecting"
            set expecting ''
        else if string match -q -- '--?*' $word
            set -a given (string replace -r -- '=.*' '' $word)
            if not string match -q -- '*=*' $word
                set -l value (__skaldor_value $word)
                test "$value[1]" != flag; and set expecting $word
            end
        else if test -z "$command"
            contains -- $word $commands; and set command $word
        else if test -z "$parameter"
            test (count (__skaldor_positionals $command)) -gt 0; and set parameter $word
        end
    end

    # The value of an option: the word after it, or the text after its "=".
    set -l option ''
    set -l prefix ''
    set -l value $cur
    if test -n "$expecting"
        set option $expecting
    else if string match -q -- '--?*=*' $cur
        set option (string replace -r -- '=.*' '' $cur)
        set prefix $option=
        set value (string replace -r -- '^[^=]*=' '' $cur)
    end
    if test -n "$option"
        set -l spec (__skaldor_value $option)
        test "$spec[1]" = parameter; and set spec (__skaldor_value --$parameter)
        switch "$spec[1]"
            case words
                set -q spec[2]; and printf '%s\n' $prefix$spec[2..-1]
            case number
                # Once a number is typed, the units it may end with.
                if set -q spec[2]; and string match -qr -- '^[0-9.+-]' $value
                    set -l number (string replace -r -- '[a-zA-Z].*$' '' $value)
                    printf '%s\n' $prefix$number$spec[2..-1]
                end
            case file
                printf '%s\n' $prefix-
                for path in (__fish_complete_path $value)
                    printf '%s\n' $prefix$path
                end
        end
        return
    end

    set -l positionals (__skaldor_positionals $command)
    # The positional parameter's own option is the command's to set.
    test -n "$parameter"; and set -a given --$parameter
    if test -n "$command"; and test (count $positionals) -gt 0; and test -z "$parameter"
        and not string match -q -- '-*' $cur
        printf '%s\n' $positionals
        return
    end
    # The program offers its commands beside its options.
    test -z "$command"; and printf '%s\n' $positionals
    for entry in (__skaldor_options $command)
        contains -- (string replace -r -- '\t.*' '' $entry) $given; or printf '%s\n' $entry
    end
end

complete -c skaldor -f -a '(__skaldor_complete)'
)";

// A word in fish's single quotes, where a backslash and a quote are escaped.
std::string fishQuoted(std::string_view word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\\' || c == '\'') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

// The word, then its help, for printf '%s\t%s\n'.
std::string fishPair(const std::string& word, const std::string& help) {
  return fishQuoted(word) + " " + fishQuoted(help);
}

std::string fishBare(std::string_view word) {
  return std::string(word);
}

// A function that prints the words of its first argument's arm in `format`, or nothing.
std::string caseFunction(std::string_view name, std::string_view format,
                         const std::vector<KeyedWords>& lists) {
  std::string out = "function " + std::string(name) + "\n    switch \"$argv[1]\"\n";
  for (const CaseArm& arm : caseArms(lists)) {
    if (arm.words.empty()) continue;
    out += "        case";
    for (const std::string& key : arm.keys) out += " " + fishQuoted(key);
    // Each line a command of the arm's: 12 blanks in, its continuations 4 more.
    const std::string start = "            printf " + std::string(format) + " ";
    out += "\n" + start + wrappedWords(arm.words, start.size(), 16, fishBare, " \\") + "\n";
  }
  return out + "    end\nend\n";
}

// The entries are pairs already quoted; the values are quoted here.
std::vector<KeyedWords> quotedValues(const CompletionModel& model) {
  std::vector<KeyedWords> lists = valueLists(model);
  for (KeyedWords& list : lists) {
    for (std::string& word : list.words) word = fishQuoted(word);
  }
  return lists;
}

}  // namespace

std::string fishCompletion(const CompletionModel& model) {
  std::string script(kHeader);
  script += kData;
  script +=
      caseFunction("__skaldor_positionals", R"('%s\t%s\n')", positionalLists(model, fishPair));
  script += "\n";
  script += caseFunction("__skaldor_options", R"('%s\t%s\n')", optionLists(model, fishPair));
  script += "\n";
  script += caseFunction("__skaldor_value", R"('%s\n')", quotedValues(model));
  script += kLogic;
  return script;
}

}  // namespace skaldor::cli
