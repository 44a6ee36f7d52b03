// One parameter at a time on its row: the prompt, the answer, the gain and the stored values.

#include "model/parameter_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/entry_field.h"
#include "console/text_screen.h"
#include "row_layout.h"
#include "screen_expect.h"
#include "scripted_keyboard.h"

namespace skaldor {
namespace {

using testing::rowAt;
using testing::screenIs;
using testing::ScriptedKeyboard;

struct Bench {
  TextScreen screen;
  ScriptedKeyboard keyboard;
  EntryField field{screen, keyboard};
  ParameterTable table{screen, field, keyboard};

  Bench() { table.logTen = static_cast<float>(std::log(10.0L)); }

  void enter(int i, const std::string& keys) {
    keyboard.type(keys + "\r");
    table.enterParameter(i);
  }
};

TEST(ParameterTable, NumericAnswersOnTheirRows) {
  struct Case {
    int parameter;
    std::string typed;
    std::string row;
  };
  auto row = [](const std::string& label, const std::string& spec, const std::string& gain) {
    return rowAt({{1, label}, {39, spec}, {49, gain}});
  };
  const std::string power = " 1  Xmtr #1: Power Out (W.)";
  const std::string sensitivity = " 2  Rcvr #2: Sensitivity (uV.)";
  for (const Case& c : {
           Case{1, "1", row(power, "1", "   0.0")},
           Case{1, "25", row(power, "25", "  14.0")},
           Case{1, "10", row(power, "10", "  10.0")},
           Case{1, "1e3", row(power, "1E3", "  30.0")},
           Case{2, "11.22", row(sensitivity, "11.22", "   0.0")},
           Case{2, "0.3", row(sensitivity, "0.3", "  31.5")},
           Case{2, "100", row(sensitivity, "100", " -19.0")},
           Case{3, "6.25", row(" 3  Sta #1: Ant Height (ft.)", "6.25", "   0.0")},
           Case{3, "50", row(" 3  Sta #1: Ant Height (ft.)", "50", "  18.1")},
           Case{6, "20", row(" 6  Sta #2: Ant Height (ft.)", "20", "  10.1")},
           Case{4, "-3", row(" 4  Sta #1: Antenna Gain (dB.)", "-3", "  -3.0")},
           Case{7, "12.25", row(" 7  Sta #2: Antenna Gain (dB.)", "12.25", "  12.3")},
           Case{5, "-2", row(" 5  Sta #1: Coax Loss (Db.)", "-2", "  -2.0")},
           Case{5, "2", row(" 5  Sta #1: Coax Loss (Db.)", "2", "  -2.0")},
           Case{8, "0", row(" 8  Sta #2: Coax Loss (dB.)", "0", "   0.0")},
           Case{8, "x", row(" 8  Sta #2: Coax Loss (dB.)", "X", "   0.0")},
       }) {
    SCOPED_TRACE(std::to_string(c.parameter) + " " + c.typed);
    Bench bench;
    bench.enter(c.parameter, c.typed);
    EXPECT_TRUE(screenIs(bench.screen, {{c.parameter + 6, c.row}}));
    EXPECT_FLOAT_EQ(bench.table.systemGain, bench.table.gain[c.parameter]);
  }
}

TEST(ParameterTable, CoaxLossIsStoredAsItsMagnitude) {
  Bench bench;
  bench.enter(5, "-2");
  bench.enter(8, "0");
  EXPECT_EQ(bench.table.spec[5], 2.0f);
  EXPECT_EQ(bench.table.gain[5], -2.0f);
  EXPECT_EQ(bench.table.gain[8], 0.0f);
  EXPECT_TRUE(std::signbit(bench.table.gain[8]));  // shown as 0.0 all the same
}

TEST(ParameterTable, LetterAnswersShowTheShortLabel) {
  struct Case {
    int parameter;
    std::string typed, shown, gain;
  };
  for (const Case& c : {
           Case{9, "c", "C", "  -6.0"},
           Case{9, "s", "S", "  -3.0"},
           Case{9, "R", "R", "   0.0"},
           Case{9, "X", "X", "   0.0"},
           Case{9, "sub", "SUB", "   0.0"},
           Case{9, "", "", "   0.0"},
           Case{10, "m", "M", "  -6.0"},
           Case{10, "a", "A", "  -3.0"},
           Case{10, "f", "F", "   0.0"},
           Case{10, "C", "C", "   0.0"},
       }) {
    SCOPED_TRACE(std::to_string(c.parameter) + " " + c.typed);
    Bench bench;
    bench.enter(c.parameter, c.typed);
    const std::string label =
        c.parameter == 9 ? " 9  Terrain (C/S/R) (dB.)" : " 10 Surface (M/A/F) (dB.)";
    // The long prompt put the field on the row below, where the echo stays.
    EXPECT_TRUE(
        screenIs(bench.screen, {{c.parameter + 6, rowAt({{1, label}, {39, c.shown}, {49, c.gain}})},
                                {c.parameter + 7, rowAt({{39, c.shown}})}}));
  }
}

TEST(ParameterTable, UnknownLetterKeepsTheEarlierGain) {
  Bench bench;
  bench.enter(9, "c");
  bench.enter(9, "x");
  EXPECT_TRUE(screenIs(bench.screen,
                       {{15, rowAt({{1, " 9  Terrain (C/S/R) (dB.)"}, {39, "X"}, {49, "  -6.0"}})},
                        {16, rowAt({{39, "X"}})}}));
  EXPECT_EQ(bench.table.gain[9], -6.0f);
}

TEST(ParameterTable, SystemGainIsTheSumOfAllTen) {
  Bench bench;
  bench.enter(4, "3");
  bench.enter(7, "4.5");
  bench.enter(5, "1");
  EXPECT_EQ(bench.table.systemGain, 6.5f);
  bench.enter(4, "0");  // re-entering replaces the gain instead of adding to it
  EXPECT_EQ(bench.table.systemGain, 3.5f);
}

TEST(ParameterTable, ResetForgetsEverything) {
  Bench bench;
  bench.enter(1, "25");
  bench.enter(10, "m");
  bench.table.reset();
  for (int i = 1; i <= ParameterTable::kCount; ++i) {
    EXPECT_EQ(bench.table.spec[i], 0.0f);
    EXPECT_EQ(bench.table.gain[i], 0.0f);
  }
  EXPECT_EQ(bench.table.systemGain, 0.0f);
  EXPECT_EQ(bench.table.logTen, 0.0f);
}

}  // namespace
}  // namespace skaldor
