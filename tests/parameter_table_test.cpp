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
#include "model/units.h"

namespace skaldor {
namespace {

TEST(LinkParameters, LabelsNameTheUnitsOfTheirUnitSystem) {
  // Another unit system changes every unit a label names, and nothing else.
  UnitSystem other = kCalculatorUnits;
  for (Unit& unit : other.units) unit = {"x", "<x>"};
  other.units[static_cast<std::size_t>(Quantity::kHeight)] = {"m", "(m.)"};
  other.units[static_cast<std::size_t>(Quantity::kDistance)] = {"km", "(km.)"};
  EXPECT_EQ(promptOf(3, other), "Sta #1: Ant Height (m.)");
  EXPECT_EQ(rowLabelOf(6, other), "Sta #2: Ant Height (m.)");
  EXPECT_EQ(promptOf(1, other), "Xmtr #1: Power Out <x>");
  EXPECT_EQ(figureLabel(Figure::kRange, other), "Range (km.)");
  EXPECT_EQ(figureLabel(Figure::kSystemGain, other), "System Gain <x>");
  // A letter is asked without a unit; its row then names the unit of its gain.
  EXPECT_EQ(promptOf(9, other), promptOf(9));
  EXPECT_EQ(rowLabelOf(10, other), "Surface (M/A/F) <x>");
  // The first coax loss has always asked in its own spelling of dB.
  EXPECT_EQ(promptOf(5, other), "Sta #1: Coax Loss (Db.)");
  EXPECT_EQ(promptOf(8, other), "Sta #2: Coax Loss <x>");
}

TEST(LinkParameters, OnlyTheTerrainCorrectionsTakeLetters) {
  // Asked of any number: the command line numbers the frequency 0.
  for (int i = 0; i <= kParameterCount + 1; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(isLetterParameter(i), i == 9 || i == 10);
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
