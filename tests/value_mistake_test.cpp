// A refused value as data: the link layer names the option, the value as typed and the reason,
// and each front end words that one mistake its own way: the command line as a line on standard
// error, a file of links as its row's error record, the form as the reason beside the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "link/batch_row.h"
#include "link/link.h"
#include "link/link_options.h"
#include "link/output.h"
#include "link/report_json.h"
#include "link/sweep.h"
#include "link/usage_error.h"
#include "web/link_form.h"

namespace skaldor {
namespace {

struct Refused {
  std::vector<std::pair<int, std::string>> changed;  // option numbers and their texts
  link::ValueMistake mistake;
  bool fieldReason;  // whether the form shows it beside the field rather than under the link
};

// The example link with some of its options changed.
link::LinkTexts linkWith(const Refused& c) {
  link::LinkTexts texts = link::exampleLink();
  for (const auto& [number, text] : c.changed) texts[static_cast<std::size_t>(number)] = text;
  return texts;
}

std::vector<std::string> rangeArguments(const link::LinkTexts& texts) {
  std::vector<std::string> arguments = {"range"};
  for (const link::LinkOption& option : link::linkOptions()) {
    arguments.push_back("--" + std::string(option.name));
    arguments.push_back(*texts[static_cast<std::size_t>(option.number)]);
  }
  return arguments;
}

// Runs the command line on `arguments`; its standard error, and the status.
std::pair<std::string, int> commandLineError(const std::vector<std::string>& arguments) {
  std::string out;
  std::string err;
  link::Output outSink([&](std::string_view chunk) {
    out += chunk;
    return 0;
  });
  link::Output errSink([&](std::string_view chunk) {
    err += chunk;
    return 0;
  });
  const int status = cli::runCommandLine(arguments, {}, outSink, errSink);
  EXPECT_EQ(out, "");
  return {err, status};
}

class ValueMistakes : public testing::TestWithParam<Refused> {};

TEST_P(ValueMistakes, EachFrontEndWordsTheOneRefusedValue) {
  const Refused& c = GetParam();
  const link::ValueMistake& expected = c.mistake;
  const link::LinkTexts texts = linkWith(c);
  // As the command line has always worded it.
  const std::string line = "--" + expected.option + " " + expected.value + ": " + expected.reason;

  // The link layer: the mistake's parts, and its line.
  try {
    link::figuresOf(link::readLink(texts));
    ADD_FAILURE() << "no mistake";
  } catch (const link::UsageError& error) {
    ASSERT_TRUE(error.refused.has_value()) << error.what();
    EXPECT_EQ(error.refused->option, expected.option);
    EXPECT_EQ(error.refused->value, expected.value);
    EXPECT_EQ(error.refused->reason, expected.reason);
    EXPECT_EQ(error.refused->sweepPoint, 0U);
    EXPECT_EQ(error.what(), line);
  }

  // The command line: the line after the program's name, then where the help is.
  EXPECT_EQ(
      commandLineError(rangeArguments(texts)),
      std::make_pair("skaldor: " + line + "\nTry 'skaldor range --help'.\n", cli::kUsageStatus));

  // A row of a file of links: its JSON record has the parts as they are, read by a JSON parser.
  std::string records;
  link::Output out([&](std::string_view chunk) {
    records += chunk;
    return 0;
  });
  const auto writer = link::makeJsonBatch(out);
  RangeModel ranges;
  const std::optional<link::RowMistake> told = link::workOutRow(7, texts, *writer, ranges);
  out.flush();
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->message, line);
  const nlohmann::json record = nlohmann::json::parse(records);
  EXPECT_EQ(record["row"], 7);
  EXPECT_EQ(record["error"], (nlohmann::json{{"message", line},
                                             {"option", expected.option},
                                             {"value", expected.value},
                                             {"reason", expected.reason}}));

  // The form: the reason beside the field it belongs to, or the line under a link whose every
  // field was taken.
  web::FieldTexts fields;
  for (std::size_t slot = 0; slot < fields.size(); ++slot) fields[slot] = *texts[slot];
  const web::LinkOutcome form = web::workOutLink(fields);
  EXPECT_FALSE(form.computed);
  std::size_t slot = 0;
  for (const link::LinkOption& option : link::linkOptions()) {
    if (option.name == expected.option) slot = static_cast<std::size_t>(option.number);
  }
  if (c.fieldReason) {
    EXPECT_EQ(form.reason[slot], expected.reason);
    EXPECT_EQ(form.linkReason, "");
  } else {
    EXPECT_EQ(form.reason[slot], "");
    EXPECT_EQ(form.linkReason, line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueMistakes,
    testing::Values(
        Refused{{{1, "0"}}, {"power", "0", "must be more than 0 W"}, true},
        Refused{
            {{2, "0"}}, {"sensitivity", "0", "must be more than 0 uV (0 divides by zero)"}, true},
        Refused{{{3, "15kg"}},
                {"height1", "15kg", "kg is no unit; the units of height are ft or m"},
                true},
        Refused{{{9, "x"}}, {"terrain", "x", "must be C, S or R"}, true},
        Refused{{{6, "3dBm"}}, {"height2", "3dBm", "dBm is not a unit of height (ft or m)"}, true},
        Refused{{{0, "1E39"}},
                {"frequency", "1E39", "it is too large for single precision (3.4E+38 or more)"},
                true},
        // Found once the gains are summed: the largest gain's option, with its text as typed.
        Refused{{{4, "3E38"}, {7, "3.2E38"}},
                {"gain2", "3.2E38",
                 "the system gain is too large for single precision (3.4E+38 or more)"},
                false},
        // A range too far for a float comes of a gain near the largest float: that option.
        Refused{{{4, "3E38"}, {0, "1E-9"}},
                {"gain1", "3E38", "the range is too large for single precision (3.4E+38 or more)"},
                false}));

// A swept value has no text of its own: the mistake carries the point's value and its number.
TEST(ValueMistakes, ASweepPointsMistakeNamesThePoint) {
  const link::LinkTexts texts = link::exampleLink();
  std::vector<std::string> arguments = {"sweep", "power", "--from", "5",
                                        "--to",  "-5",    "--step", "-1"};
  for (const link::LinkOption& option : link::linkOptions()) {
    if (option.name == "power") continue;
    arguments.push_back("--" + std::string(option.name));
    arguments.push_back(*texts[static_cast<std::size_t>(option.number)]);
  }
  const std::string line = "--power 0 (sweep point 6): must be more than 0 W";
  try {
    link::runSweep(texts, 1, {"5", "-5", "-1"}).check();
    ADD_FAILURE() << "no mistake";
  } catch (const link::UsageError& error) {
    ASSERT_TRUE(error.refused.has_value());
    EXPECT_EQ(error.refused->option, "power");
    EXPECT_EQ(error.refused->value, "0");
    EXPECT_EQ(error.refused->sweepPoint, 6U);
    EXPECT_EQ(error.what(), line);
  }
  EXPECT_EQ(
      commandLineError(arguments),
      std::make_pair("skaldor: " + line + "\nTry 'skaldor sweep --help'.\n", cli::kUsageStatus));
  web::FieldTexts fields;
  for (std::size_t slot = 0; slot < fields.size(); ++slot) fields[slot] = *texts[slot];
  EXPECT_EQ(web::workOutSweep(fields, {"power", "5", "-5", "-1"}).reason, line);
}

}  // namespace
}  // namespace skaldor
