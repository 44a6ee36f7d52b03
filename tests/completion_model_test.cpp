// What completion offers, read from the program's tables: every option of every command, each
// with its help and something to offer for its value, one kind of value for each option name,
// and every one of them in each shell's script.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cli/arguments.h"
#include "cli/completion_model.h"
#include "cli/completion_script.h"
#include "link/usage_error.h"

namespace skaldor::cli {
namespace {

using Kind = CompletionValue::Kind;

const CompletionCommand& commandNamed(const std::string& name) {
  const auto& commands = completionModel().commands;
  const auto* found = &*std::find_if(commands.begin(), commands.end(),
                                     [&](const CompletionCommand& c) { return c.name == name; });
  return *found;
}

TEST(CompletionModel, EveryOptionOfEveryCommandIsOfferedWithItsHelpAndItsValue) {
  for (const CommandSpec& spec : commandSpecs()) {
    SCOPED_TRACE(std::string(spec.name));
    const CompletionCommand& command = commandNamed(std::string(spec.name));
    ASSERT_EQ(command.options.size(), spec.options.size() + 1);  // and --help
    EXPECT_EQ(command.options.front().name, "--help");
    for (std::size_t i = 0; i < spec.options.size(); ++i) {
      const OptionSpec& option = spec.options[i];
      const CompletionOption& offered = command.options[i + 1];
      EXPECT_EQ(offered.name, "--" + std::string(option.name));
      EXPECT_EQ(offered.help, option.help);
      // A flag has no value; an option with one is offered something for it.
      EXPECT_EQ(offered.value.kind == Kind::kNone, option.typeName.empty()) << offered.name;
      if (offered.value.kind == Kind::kWords || offered.value.kind == Kind::kNumber) {
        EXPECT_FALSE(offered.value.words.empty()) << offered.name;
      }
    }
    EXPECT_EQ(command.positionals.empty(), spec.positional.empty());
  }
}

TEST(CompletionModel, OptionsOfOneNameTakeOneKindOfValue) {
  for (const CompletionCommand& command : completionModel().commands) {
    for (const CompletionOption& option : command.options) {
      for (const CompletionModel::NamedValue& named : completionModel().values()) {
        if (named.name == option.name) {
          EXPECT_EQ(named.value, option.value) << option.name;
        }
      }
    }
  }
}

TEST(CompletionModel, ThePositionalWordsAreTheCommandsAndTheSweepableParameters) {
  std::vector<std::string> commands;
  for (const CompletionWord& word : commandNamed("").positionals) commands.push_back(word.word);
  EXPECT_EQ(commands, (std::vector<std::string>{"range", "sweep", "solve", "help"}));
  EXPECT_EQ(commandNamed("help").positionals.size(), 3U);
  const std::vector<CompletionWord>& parameters = commandNamed("solve").positionals;
  ASSERT_EQ(parameters.size(), 9U);
  EXPECT_EQ(parameters.front().word, "frequency");
  EXPECT_EQ(parameters[1].word, "power");
  EXPECT_EQ(parameters[1].help, "transmitter power out");
  // The sweep's bounds are in the units of its parameter; solve's range in miles or km.
  const auto& sweep = commandNamed("sweep").options;
  EXPECT_EQ(std::find_if(sweep.begin(), sweep.end(),
                         [](const CompletionOption& o) { return o.name == "--step"; })
                ->value.kind,
            Kind::kParameter);
  EXPECT_EQ(commandNamed("solve").options[1].value, (CompletionValue{Kind::kNumber, {"mi", "km"}}));
}

// Every option and every unit reaches each shell's script.
TEST(CompletionScript, EachShellsScriptHoldsEveryOptionAndUnit) {
  for (const std::string shell : {"bash", "zsh", "fish"}) {
    const std::string script = completionScript(shell);
    for (const CompletionCommand& command : completionModel().commands) {
      for (const CompletionOption& option : command.options) {
        EXPECT_NE(script.find(option.name), std::string::npos) << shell << " " << option.name;
        for (const std::string& word : option.value.words) {
          // Bare in bash and zsh, quoted in fish.
          const bool held = script.find(" " + word + " ") != std::string::npos ||
                            script.find(" " + word + ")") != std::string::npos ||
                            script.find(" '" + word + "'") != std::string::npos;
          EXPECT_TRUE(held) << shell << " " << word;
        }
      }
    }
  }
  EXPECT_THROW(completionScript("tcsh"), link::UsageError);
  EXPECT_EQ(completionShellNames(), "bash, zsh or fish");
}

}  // namespace
}  // namespace skaldor::cli
