// One parameter at a time on its row: the prompt, the answer and the gain as the screen shows
// them.

#include "flow/parameter_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/entry_field.h"
#include "console/scripted_keyboard.h"
#include "console/text_screen.h"
#include "flow/statements.h"
#include "model/numeric_error.h"
#include "model/parameter_table.h"
#include "row_layout.h"
#include "screen_expect.h"

namespace skaldor {
namespace {

using testing::rowAt;
using testing::screenIs;

// Members are initialised in the order they are declared, and the field and the rows take the
// earlier ones as arguments. The screen, keyboard, table and running statement must therefore stay
// above whatever is built from them.
struct Bench {
  TextScreen screen;
  ScriptedKeyboard keyboard;
  EntryField field{screen, keyboard};
  ParameterTable table;
  RunningStatement running;
  ParameterRows rows{screen, field, table, running};

  // Gains that come from a logarithm are worked out with this value, so it has to be in the table
  // before the first entry.
  Bench() { table.logTen = storedLogTen(); }

  void enter(int i, const std::string& keys) {
    // The whole answer, with the Enter that ends it, is queued before the parameter is asked, as
    // nothing can type while enterParameter runs. An empty answer is Enter alone.
    keyboard.type(keys + "\r");
    rows.enterParameter(i);
  }
};

TEST(ParameterRows, NumericAnswersOnTheirRows) {
  struct Case {
    int parameter;
    std::string typed;
    std::string row;
  };
  // The expected row has its label at column 1, the answer as echoed at 39 and the gain in its
  // picture at 49.
  auto row = [](const std::string& label, const std::string& spec, const std::string& gain) {
    return rowAt({{1, label}, {39, spec}, {49, gain}});
  };
  const std::string power = " 1  Xmtr #1: Power Out (W.)";
  const std::string sensitivity = " 2  Rcvr #2: Sensitivity (uV.)";
  // The gain is 0 dB at 1 W, 11.22 uV and 6.25 ft. From there 25 W gives 10 x log10(25) = 13.98,
  // shown as 14.0, and 50 ft gives 20 x log10(50 / 6.25) = 18.06, shown as 18.1.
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
    // Parameter 1 is on row 7, so parameter i is on row i + 6.
    EXPECT_TRUE(screenIs(bench.screen, {{c.parameter + 6, c.row}}));
    // One answer on a new table leaves the other nine gains at 0, so the sum must equal this gain.
    // It also shows that enterParameter brings the sum up to date itself.
    EXPECT_FLOAT_EQ(bench.table.systemGain, bench.table.gain[c.parameter]);
  }
}

TEST(ParameterRows, LetterAnswersShowTheShortLabel) {
  struct Case {
    int parameter;
    std::string typed, shown, gain;
  };
  // The whole upper-cased answer has to match: "s" counts as S, but "sub" does not.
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
    // A new table for each case makes an unmatched answer show 0.0 instead of the gain of the case
    // before.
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

TEST(ParameterRows, UnknownLetterKeepsTheEarlierGain) {
  Bench bench;
  bench.enter(9, "c");
  // X matches no terrain letter, so the row shows the new answer beside the -6.0 that C left.
  bench.enter(9, "x");
  EXPECT_TRUE(screenIs(bench.screen,
                       {{15, rowAt({{1, " 9  Terrain (C/S/R) (dB.)"}, {39, "X"}, {49, "  -6.0"}})},
                        {16, rowAt({{39, "X"}})}}));
  EXPECT_EQ(bench.table.gain[9], -6.0f);
}

}  // namespace
}  // namespace skaldor
