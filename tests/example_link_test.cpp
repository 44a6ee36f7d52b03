// One example link, each option's example: every example of the help is a command on it, and the
// form starts from it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line.h"
#include "cli/help_text.h"
#include "link/link_options.h"
#include "link/output.h"
#include "web/link_form.h"

namespace skaldor {
namespace {

// The commands under "Example:" or "Examples:", each with its lines joined where a backslash
// continues one, as words.
std::vector<std::vector<std::string>> examplesOf(const std::string& help) {
  std::vector<std::vector<std::string>> commands;
  std::istringstream lines(help.substr(help.find("Example")));
  std::string line;
  std::getline(lines, line);
  std::vector<std::string> words;
  while (std::getline(lines, line) && !line.empty()) {
    std::istringstream split(line);
    for (std::string word; split >> word;) {
      if (word != "\\") words.push_back(word);
    }
    if (line.back() != '\\') commands.push_back(std::exchange(words, {}));
  }
  return commands;
}

TEST(ExampleLink, EveryExampleOfTheHelpRunsOnTheExampleLink) {
  std::vector<std::string> helps = {cli::programHelp()};
  for (const cli::CommandSpec& command : cli::commandSpecs()) {
    helps.push_back(cli::commandHelp(command));
  }
  const link::LinkTexts example = link::exampleLink();
  std::size_t run = 0;
  for (const std::string& help : helps) {
    for (const std::vector<std::string>& command : examplesOf(help)) {
      ASSERT_EQ(command.front(), "skaldor");
      if (command.size() == 1) continue;  // the screen
      const std::vector<std::string> arguments(command.begin() + 1, command.end());
      const cli::Arguments parsed = cli::parseArguments(arguments);
      ASSERT_FALSE(parsed.mistake) << *parsed.mistake;
      for (const link::LinkOption& option : link::linkOptions()) {
        const std::string* given = parsed.value(option.name);
        // Every option but the one that a sweep or solve works out.
        if (parsed.positional == option.name) {
          EXPECT_EQ(given, nullptr);
        } else {
          ASSERT_NE(given, nullptr) << option.name;
          EXPECT_EQ(*given, *example[static_cast<std::size_t>(option.number)]);
        }
      }
      std::string out;
      link::Output sink([&](std::string_view chunk) {
        out += chunk;
        return 0;
      });
      EXPECT_EQ(cli::runCommandLine(arguments, {}, sink, sink), 0) << out;
      ++run;
    }
  }
  EXPECT_GE(run, 6U);  // range, sweep and solve in the program's help and in their own
}

TEST(ExampleLink, TheFormStartsFromItWithTheScreensFigures) {
  const link::LinkTexts example = link::exampleLink();
  web::FieldTexts texts;
  for (const web::FormField& field : web::formFields()) {
    const auto slot = static_cast<std::size_t>(field.number);
    EXPECT_EQ(field.example, *example[slot]) << field.option;
    texts[slot] = field.example;
  }
  // The example system of the screen at 146 MHz.
  const web::LinkOutcome link = web::workOutLink(texts);
  ASSERT_TRUE(link.computed);
  EXPECT_EQ(link.systemGain, "67.6");
  EXPECT_EQ(link.range, "19.1");
}

}  // namespace
}  // namespace skaldor
