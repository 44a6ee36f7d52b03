// The zsh completion script: the model's words, each with its help, in three functions, then the
// logic, which reads the line as the program's parser does and offers what may come next.

#include <string_view>

#include "cli/completion_shells.h"

namespace skaldor::cli {
namespace {

// zsh's completion system looks for the #compdef tag on a script's first line, so the text starts
// right after the parenthesis and nothing may be written before it.
constexpr std::string_view kHeader = R"(#compdef skaldor
# zsh completion for skaldor, written by `skaldor completion zsh` from the program's own tables:
# its commands, the options not yet given with their help, their values and the units a number
# may end with.
)";

constexpr std::string_view kData = R"(
# _skaldor_positionals NAME: the words the program ('') or a command takes as its positional
# argument, as word:help. _skaldor_options NAME: its options, as option:help. _skaldor_value
# OPTION: what the option's value may be: "flag", "words" and the words, "file", "number" and the
# units a number may end with, "parameter", a number in the units of the command's positional
# parameter, or "text", the user's own, offered nothing. Each sets reply.

)";

// The data functions set the `reply` that _skaldor declares local, and each call overwrites the
// last, so the commands, the positionals and the kind are copied out before the next use. The loop
// reads the words before the cursor: --x=5 marks --x as given and awaits nothing, while --x alone
// awaits a value unless its kind is "flag". For a number, the letters typed so far are cut off and
// the rest is put before each unit: 37d gives 37, and the unit dBm is offered as 37dBm.
constexpr std::string_view kLogic = R"(
_skaldor() {
  local -a reply given offer
  local cur=${words[CURRENT]} word command= parameter= expecting= option= i ret=1

  # The command, its positional argument and the options given, as the parser reads them.
  _skaldor_positionals ''
  local -a commands=(${reply%%:*})
  for ((i = 2; i < CURRENT; i++)); do
    word=${words[i]}
    if [[ -n $expecting ]]; then
      expecting=
    elif [[ $word == --?* ]]; then
      given+=(${word%%=*})
      if [[ $word != *=* ]]; then
        _skaldor_value $word
        [[ ${reply[1]} != flag ]] && expecting=$word
      fi
    elif [[ -z $command ]]; then
      ((${commands[(Ie)$word]})) && command=$word
    elif [[ -z $parameter ]]; then
      _skaldor_positionals $command
      (($#reply)) && parameter=$word
    fi
  done

  # The value of an option: the word after it, or the text after its "=".
  if [[ -n $expecting ]]; then
    option=$expecting
  elif [[ $cur == --?*=* ]]; then
    option=${cur%%=*}
    compset -P '*='
  fi
  if [[ -n $option ]]; then
    _skaldor_value $option
    [[ ${reply[1]} == parameter ]] && _skaldor_value --$parameter
    local kind=${reply[1]}
    shift reply
    case $kind in
      words) compadd -- $reply ;;
      number)
        # Once a number is typed, the units it may end with.
        [[ $PREFIX == [0-9.+-]* ]] && compadd -- ${reply/#/${PREFIX%%[a-zA-Z]*}}
        ;;
      file)
        compadd -- -
        _files
        ;;
    esac
    return
  fi

  _skaldor_positionals $command
  local -a positionals=($reply)
  _skaldor_options $command
  # The positional parameter's own option is the command's to set.
  [[ -n $parameter ]] && given+=(--$parameter)
  for word in $reply; do ((${given[(Ie)${word%%:*}]})) || offer+=($word); done
  if [[ -n $command && $#positionals -gt 0 && -z $parameter && $cur != -* ]]; then
    _describe -t arguments argument positionals
    return
  fi
  # The program offers its commands beside its options.
  [[ -z $command ]] && _describe -t commands command positionals && ret=0
  _describe -O option offer && ret=0
  return ret
}

_skaldor "$@"
)";

// "--power:transmitter power out ...", a colon in the word escaped.
std::string describedWord(const std::string& word, const std::string& help) {
  // _describe splits an entry at its first unescaped colon, so only the word needs escaping and
  // the help may hold colons as it is: a:b with help c becomes a\:b:c.
  std::string entry;
  for (const char c : word) {
    if (c == ':') entry += '\\';
    entry += c;
  }
  return entry + ":" + help;
}

}  // namespace

std::string zshCompletion(const CompletionModel& model) {
  std::string script(kHeader);
  script += kData;
  // A command without a positional gets an empty reply here, by which the logic knows that a
  // further word is not its parameter.
  script +=
      posixCaseFunction("_skaldor_positionals", "reply", positionalLists(model, describedWord));
  script += "\n";
  script += posixCaseFunction("_skaldor_options", "reply", optionLists(model, describedWord));
  script += "\n";
  // An option that is not the program's is taken to have a value, as an option may.
  script += posixCaseFunction("_skaldor_value", "reply", valueLists(model), {"unknown"});
  // The logic goes last because it ends by calling _skaldor, which needs the three functions above
  // to be defined by then.
  script += kLogic;
  return script;
}

}  // namespace skaldor::cli
