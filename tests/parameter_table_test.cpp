// The ten parameters as data and the table's state: what each asks, how an entry is kept, how a
// letter counts, the faults of the gains and the system gain.

#include "model/parameter_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "model/link_parameters.h"
#include "model/numeric_error.h"

namespace skaldor {
namespace {

TEST(LinkParameters, TextsOfTheTenParameters) {
  struct Case {
    std::string_view prompt, shortLabel, letters;
  };
  // The prompts exactly as shown, "(Db.)" and the trailing blanks of 9 and 10 included.
  const Case expected[kParameterCount] = {
      {"Xmtr #1: Power Out (W.)", "", ""},
      {"Rcvr #2: Sensitivity (uV.)", "", ""},
      {"Sta #1: Ant Height (ft.)", "", ""},
      {"Sta #1: Antenna Gain (dB.)", "", ""},
      {"Sta #1: Coax Loss (Db.)", "", ""},
      {"Sta #2: Ant Height (ft.)", "", ""},
      {"Sta #2: Antenna Gain (dB.)", "", ""},
      {"Sta #2: Coax Loss (dB.)", "", ""},
      {"Terrain: City, Suburban, or Rural (C/S/R) ? ", "Terrain (C/S/R) (dB.)", "CSR"},
      {"Surface: (Mountains, Average, or Flat (M/A/F) ? ", "Surface (M/A/F) (dB.)", "MAF"},
  };
  for (int i = 1; i <= kParameterCount; ++i) {
    SCOPED_TRACE(i);
    const LinkParameter& p = linkParameter(i);
    const Case& c = expected[i - 1];
    EXPECT_EQ(p.number, i);
    EXPECT_EQ(p.prompt, c.prompt);
    EXPECT_EQ(p.shortLabel, c.shortLabel);
    EXPECT_EQ(p.letters, c.letters);
    EXPECT_EQ(isLetterParameter(i), i >= 9);
  }
}

TEST(LinkParameters, LetterGainTakesOnlyAnExactUpperCaseLetter) {
  struct Case {
    int parameter;
    std::string answer;
  };
  for (const auto& [c, gain] : {std::pair{Case{9, "C"}, -6.0f},
                                {Case{9, "S"}, -3.0f},
                                {Case{9, "R"}, 0.0f},
                                {Case{10, "M"}, -6.0f},
                                {Case{10, "A"}, -3.0f},
                                {Case{10, "F"}, 0.0f}}) {
    SCOPED_TRACE(std::to_string(c.parameter) + " " + c.answer);
    EXPECT_EQ(letterGain(c.parameter, c.answer), gain);
  }
  // No match: a lower-case letter (the entry field upper-cases, the model does not), a longer or
  // an empty answer, another parameter's letter, a numeric parameter.
  for (const Case& c : std::initializer_list<Case>{{9, "s"},
                                                   {9, "SUB"},
                                                   {9, ""},
                                                   {9, "M"},
                                                   {10, "C"},
                                                   {9, std::string(1, '\0')},
                                                   {4, "C"}}) {
    SCOPED_TRACE(std::to_string(c.parameter) + " \"" + c.answer + "\"");
    EXPECT_EQ(letterGain(c.parameter, c.answer), std::nullopt);
  }
}

TEST(LinkParameters, CoaxLossesAreKeptAsTheirMagnitude) {
  struct Case {
    int parameter;
    float entry, kept, gain;
  };
  for (const Case& c : {
           Case{5, -2.0f, 2.0f, -2.0f},
           Case{5, 2.0f, 2.0f, -2.0f},
           Case{8, -0.0f, 0.0f, -0.0f},  // a loss of 0 is a negative zero, whatever its sign
           Case{8, 0.0f, 0.0f, -0.0f},
           Case{4, -3.0f, -3.0f, -3.0f},  // an antenna gain keeps its sign
           Case{7, -0.0f, -0.0f, -0.0f},
       }) {
    SCOPED_TRACE(::testing::Message() << c.parameter << " " << c.entry);
    const float kept = normaliseEntry(c.parameter, c.entry);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(std::signbit(kept), std::signbit(c.kept));
    const float gain = gainOf(c.parameter, kept, storedLogTen());
    EXPECT_EQ(gain, c.gain);
    EXPECT_EQ(std::signbit(gain), std::signbit(c.gain));
  }
}

TEST(LinkParameters, EntriesWithoutALogarithmAreNumericErrors) {
  struct Case {
    int parameter;
    float entry;
    NumericFault fault;
  };
  for (const Case& c : {
           Case{1, 0.0f, NumericFault::kIllegalFunctionCall},
           Case{1, -1.0f, NumericFault::kIllegalFunctionCall},
           Case{2, 0.0f, NumericFault::kDivisionByZero},
           Case{2, -0.3f, NumericFault::kIllegalFunctionCall},
           Case{3, 0.0f, NumericFault::kIllegalFunctionCall},
           Case{6, -6.0f, NumericFault::kIllegalFunctionCall},
       }) {
    SCOPED_TRACE(::testing::Message() << c.parameter << " " << c.entry);
    try {
      gainOf(c.parameter, normaliseEntry(c.parameter, c.entry), storedLogTen());
      ADD_FAILURE() << "no error";
    } catch (const NumericError& error) {
      EXPECT_EQ(error.fault, c.fault);
    }
  }
}

TEST(ParameterTable, TakesEntriesAndLetters) {
  ParameterTable table;
  table.logTen = storedLogTen();
  table.takeNumber(5, -2.0f);
  table.takeNumber(8, 0.0f);
  EXPECT_EQ(table.normalisedEntry[5], 2.0f);
  EXPECT_EQ(table.gain[5], -2.0f);
  EXPECT_EQ(table.gain[8], 0.0f);
  EXPECT_TRUE(std::signbit(table.gain[8]));  // shown as 0.0 all the same

  table.takeLetter(9, "C");
  table.takeLetter(9, "X");  // no match: the earlier gain stays
  EXPECT_EQ(table.gain[9], -6.0f);
  EXPECT_EQ(table.normalisedEntry[9], 0.0f);
}

TEST(ParameterTable, SystemGainIsTheSumOfAllTen) {
  ParameterTable table;
  table.takeNumber(4, 3.0f);
  table.takeNumber(7, 4.5f);
  table.takeNumber(5, 1.0f);
  table.sumSystemGain();
  EXPECT_EQ(table.systemGain, 6.5f);
  table.takeNumber(4, 0.0f);  // taking an entry again replaces its gain instead of adding to it
  table.sumSystemGain();
  EXPECT_EQ(table.systemGain, 3.5f);

  table.takeNumber(4, 3e38f);
  table.takeNumber(7, 3e38f);
  try {
    table.sumSystemGain();
    ADD_FAILURE() << "no overflow";
  } catch (const NumericError& error) {
    EXPECT_EQ(error.fault, NumericFault::kOverflow);
  }
}

TEST(ParameterTable, ResetForgetsEverything) {
  ParameterTable table;
  table.logTen = storedLogTen();
  table.takeNumber(1, 25.0f);
  table.takeLetter(10, "M");
  table.sumSystemGain();
  table.currentParameter = 10;
  table.reset();
  for (int i = 1; i <= kParameterCount; ++i) {
    EXPECT_EQ(table.normalisedEntry[i], 0.0f);
    EXPECT_EQ(table.gain[i], 0.0f);
  }
  EXPECT_EQ(table.systemGain, 0.0f);
  EXPECT_EQ(table.logTen, 0.0f);
  EXPECT_EQ(table.currentParameter, 0);
}

}  // namespace
}  // namespace skaldor
