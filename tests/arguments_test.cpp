// The command line's grammar: which argument is an option's value, what asks for help or the
// version, and the first mistake of a line in the program's words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/arguments.h"

namespace skaldor::cli {
namespace {

using Request = Arguments::Request;

// Two command lines, one stopped by an empty value and one that goes through. An argument after an
// option is its value even when it begins with a single dash, as -3 and -h do; the table below
// shows that one beginning with two dashes is not taken. After an equals sign the text may begin
// with two dashes as well, so --gain1=--5 gives --5.
TEST(Arguments, AValueIsTheNextArgumentOrFollowsAnEqualsSign) {
  const Arguments parsed = parseArguments(
      {"sweep", "--power", "-3", "--gain1=--5", "--format=", "x", "gain2", "--chart", "--chart"});
  // The x is not taken as the value of --format: an equals sign settles the value, even when
  // nothing follows it.
  EXPECT_EQ(parsed.mistake.value_or(""), "--format '': needs a value");
  const Arguments good = parseArguments(
      {"sweep", "--power", "-3", "--gain1=--5", "--loss1", "-h", "gain2", "--chart", "--chart"});
  EXPECT_FALSE(good.mistake) << *good.mistake;
  EXPECT_EQ(good.request, Request::kRun);
  ASSERT_NE(good.command, nullptr);
  EXPECT_EQ(good.command->name, "sweep");
  EXPECT_EQ(*good.value("power"), "-3");
  EXPECT_EQ(*good.value("gain1"), "--5");
  EXPECT_EQ(*good.value("loss1"), "-h");  // a value, not the help
  EXPECT_EQ(good.positional.value_or(""), "gain2");
  EXPECT_TRUE(good.hasFlag("chart"));
  // A flag given twice is kept once and is no mistake, whereas an option with a value may be given
  // only once.
  EXPECT_EQ(good.flags.size(), 1U);
}

TEST(Arguments, AfterTwoDashesEveryArgumentIsPositional) {
  const Arguments sweep = parseArguments({"sweep", "--from", "1", "--", "--power"});
  EXPECT_FALSE(sweep.mistake);
  EXPECT_EQ(sweep.positional.value_or(""), "--power");
  // range takes no positional argument, so the first one after the two dashes is named, not the
  // 25, and the wording differs from that for a stray argument elsewhere.
  EXPECT_EQ(parseArguments({"range", "--", "--power", "25"}).mistake.value_or(""),
            "--power: unexpected argument after --");
}

TEST(Arguments, HelpAndVersionAreAnsweredWhateverElseTheLineHolds) {
  // The help outranks the unknown --colour before it, and it is not swallowed as the value of
  // --power because it begins with two dashes.
  const Arguments rangeHelp = parseArguments({"range", "--colour", "--power", "--help"});
  EXPECT_EQ(rangeHelp.request, Request::kHelp);
  EXPECT_EQ(rangeHelp.command->name, "range");
  EXPECT_EQ(parseArguments({"-h", "sweep"}).command->name, "sweep");
  EXPECT_EQ(parseArguments({"-h"}).command, nullptr);
  // The version outranks the help whichever comes first; the next line has them the other way
  // round.
  EXPECT_EQ(parseArguments({"--help", "--version"}).request, Request::kVersion);
  EXPECT_EQ(parseArguments({"-V", "range", "-h"}).request, Request::kVersion);
  EXPECT_EQ(parseArguments({"--version", "extra"}).request, Request::kVersion);
  // The version belongs to the program, not to its commands.
  EXPECT_EQ(parseArguments({"range", "--version"}).mistake.value_or(""),
            "--version: unknown option");
}

struct Mistake {
  std::vector<std::string> arguments;
  std::string message;
};

class ArgumentMistakes : public testing::TestWithParam<Mistake> {};

// The request stays kRun when there is a mistake, so a caller has to look at the mistake before
// acting on the request.
TEST_P(ArgumentMistakes, TheFirstMistakeIsNamedWithItsValueAndReason) {
  const Arguments parsed = parseArguments(GetParam().arguments);
  EXPECT_EQ(parsed.request, Request::kRun);
  EXPECT_EQ(parsed.mistake.value_or("(none)"), GetParam().message);
}

// Where a row holds two mistakes, the order decides: --colour comes before the --power that lacks
// a value, so it is the one named. A repeated option is refused even when both values are equal.
INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentMistakes,
    testing::Values(Mistake{{"ranger"}, "ranger: unknown command; did you mean 'range'?"},
                    Mistake{{"--chart"}, "--chart: unknown option"},
                    Mistake{{"--"}, "no command given; one of range, sweep, solve or help"},
                    Mistake{{"range", "--colour", "red", "--power"}, "--colour: unknown option"},
                    Mistake{{"range", "--colour=red"}, "--colour=red: unknown option"},
                    Mistake{{"range", "-p", "3"}, "-p: unknown option"},
                    Mistake{{"range", "--chart"}, "--chart: unknown option"},
                    Mistake{{"range", "--format", "--power", "25"}, "--format: needs a value"},
                    Mistake{{"range", "--power"}, "--power: needs a value"},
                    Mistake{{"range", "--power", "--"}, "--power: needs a value"},
                    Mistake{{"range", "--power=", "3"}, "--power '': needs a value"},
                    Mistake{{"range", "--power", ""}, "--power '': needs a value"},
                    Mistake{{"range", "--power", "25", "--power", "5"},
                            "--power 5: already given as --power 25"},
                    Mistake{{"range", "--power=1", "--power=1"},
                            "--power 1: already given as --power 1"},
                    Mistake{{"sweep", "--chart=-1"}, "--chart=-1: a flag takes no value"},
                    Mistake{{"sweep", "--chart=no"}, "--chart=no: a flag takes no value"},
                    Mistake{{"sweep", "--chart="}, "--chart=: a flag takes no value"},
                    Mistake{{"--help=1"}, "--help=1: a flag takes no value"},
                    Mistake{{"range", "25"}, "25: unexpected argument"},
                    Mistake{{"range", "-"}, "-: unexpected argument"},
                    Mistake{{"sweep", "height2", "height1"}, "height1: unexpected argument"},
                    Mistake{{"range", "sweep"}, "sweep: unexpected argument"}));

}  // namespace
}  // namespace skaldor::cli
