// The bash completion script: the model's words in three functions, then the logic, which reads
// the line as the program's parser does and offers what may come next.

#include <string_view>

#include "cli/completion_shells.h"

namespace skaldor::cli {
namespace {

constexpr std::string_view kHeader =
    R"(# bash completion for skaldor, written by `skaldor completion bash` from the program's own
# tables: its commands, the options not yet given, the values they take and the units a number
# may end with.
)";

constexpr std::string_view kData = R"(
# _skaldor_positionals NAME: the words the program ('') or a command takes as its positional
# argument. _skaldor_options NAME: its options. _skaldor_value OPTION: what the option's value may
# be: "flag", "words" and the words, "file", "number" and the units a number may end with, or
# "parameter", a number in the units of the command's positional parameter, or "text", which is
# the user's own and offered nothing. Each sets
# _skaldor_reply.

)";

constexpr std::string_view kLogic = R"(
_skaldor_has() {
  local word=$1 item
  shift
  for item; do [[ $item == "$word" ]] && return 0; done
  return 1
}

# The text of a word as typed, its quotes and backslashes undone, in _skaldor_plain.
_skaldor_dequote() {
  local word=$1 i
  _skaldor_plain=
  case $word in
    \'*) _skaldor_plain=${word#\'} _skaldor_plain=${_skaldor_plain%\'} ;;
    \"*) _skaldor_plain=${word#\"} _skaldor_plain=${_skaldor_plain%\"} ;;
    *)
      for ((i = 0; i < ${#word}; i++)); do
        [[ ${word:i:1} == \\ ]] && ((i++))
        _skaldor_plain+=${word:i:1}
      done
      ;;
  esac
}

_skaldor() {
  local -a _skaldor_reply words=() given=() offer=()
  local _skaldor_plain word joined= i
  # What bash replaces: its argument, or the word by hand (an "=" alone is the start of a value).
  local text
  if (($# >= 2)); then
    text=$2
  else
    text=${COMP_WORDS[COMP_CWORD]}
    [[ $text == = ]] && text=
  fi
  # Bash splits --option=value at the "=" (COMP_WORDBREAKS): the pieces are joined again.
  for ((i = 0; i <= COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -n $joined ]]; then
      words[-1]+=$word
      joined=
    elif [[ $word == = && ${#words[@]} -gt 1 && ${words[-1]} == --?* && ${words[-1]} != *=* ]]; then
      words[-1]+==
      joined=1
    else
      words+=("$word")
    fi
  done
  local cur=${words[-1]} last=$((${#words[@]} - 1))

  # The command, its positional argument and the options given, as the parser reads them.
  local command= parameter= expecting=
  _skaldor_positionals ''
  local -a commands=("${_skaldor_reply[@]}")
  for ((i = 1; i < last; i++)); do
    word=${words[i]}
    if [[ -n $expecting ]]; then
      expecting=
    elif [[ $word == --?* ]]; then
      given+=("${word%%=*}")
      if [[ $word != *=* ]]; then
        _skaldor_value "$word"
        [[ ${_skaldor_reply[0]} != flag ]] && expecting=$word
      fi
    elif [[ -z $command ]]; then
      _skaldor_has "$word" "${commands[@]}" && command=$word
    elif [[ -z $parameter ]]; then
      _skaldor_positionals "$command"
      ((${#_skaldor_reply[@]})) && parameter=$word
    fi
  done

  # The value of an option: the word after it, or the text after its "=".
  local option= value=$cur prefix= filtered=
  if [[ -n $expecting ]]; then
    option=$expecting
  elif [[ $cur == --?*=* ]]; then
    option=${cur%%=*} prefix=${cur%%=*}= value=${cur#*=}
  fi
  if [[ -n $option ]]; then
    _skaldor_value "$option"
    [[ ${_skaldor_reply[0]} == parameter ]] && _skaldor_value "--$parameter"
    local kind=${_skaldor_reply[0]}
    local -a list=("${_skaldor_reply[@]:1}")
    case $kind in
      words) offer=("${list[@]}") ;;
      number)
        # Once a number is typed, the units it may end with.
        if [[ $value == [0-9.+-]* ]]; then
          local number=${value%%[a-zA-Z]*} unit
          for unit in "${list[@]}"; do offer+=("$number$unit"); done
        fi
        ;;
      file)
        # Bash quotes what it inserts, blanks and all, and marks folders.
        compopt -o filenames 2>/dev/null
        _skaldor_dequote "$value"
        mapfile -t offer < <(compgen -f -- "$_skaldor_plain")
        [[ -z $_skaldor_plain || $_skaldor_plain == - ]] && offer+=(-)
        filtered=1
        ;;
    esac
  else
    _skaldor_positionals "$command"
    local -a positionals=("${_skaldor_reply[@]}")
    _skaldor_options "$command"
    local -a options=("${_skaldor_reply[@]}")
    # The positional parameter's own option is the command's to set.
    [[ -n $parameter ]] && given+=("--$parameter")
    if [[ -n $command && ${#positionals[@]} -gt 0 && -z $parameter && $cur != -* ]]; then
      offer=("${positionals[@]}")
    else
      # The program offers its commands beside its options.
      [[ -z $command ]] && offer=("${positionals[@]}")
      for word in "${options[@]}"; do
        _skaldor_has "$word" "${given[@]}" || offer+=("$word")
      done
    fi
  fi

  local strip=${cur%"$text"}
  COMPREPLY=()
  for word in "${offer[@]}"; do
    [[ -n $filtered || $word == "$value"* ]] || continue
    word=$prefix$word
    COMPREPLY+=("${word#"$strip"}")
  done
}
complete -F _skaldor skaldor
)";

std::string wordAlone(const std::string& word, const std::string&) {
  return word;
}

}  // namespace

std::string bashCompletion(const CompletionModel& model) {
  std::string script(kHeader);
  script += kData;
  script += posixCaseFunction("_skaldor_positionals", "_skaldor_reply",
                              positionalLists(model, wordAlone));
  script += "\n";
  script += posixCaseFunction("_skaldor_options", "_skaldor_reply", optionLists(model, wordAlone));
  script += "\n";
  // An option that is not the program's is taken to have a value, as an option may.
  script += posixCaseFunction("_skaldor_value", "_skaldor_reply", valueLists(model), {"unknown"});
  script += kLogic;
  return script;
}

}  // namespace skaldor::cli
