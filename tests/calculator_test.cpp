// The whole program on the in-memory screen, driven by scripted keys, compared over all 25 rows.

#include "flow/calculator.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "calculator_screen.h"
#include "console/program_end.h"
#include "console/text_screen.h"

namespace skaldor {
namespace {

using namespace testing;  // the screen texts and helpers of calculator_screen.h

// The example at 146 MHz, waiting at the alter prompt.
ScreenRows exampleScreen() {
  // The gains shown on rows 7 to 16 add up to 67.7, yet the total is 67.6, because the gains are
  // summed unrounded: 25 W is 13.98 dB, shown as 14.0. Row 19 is not listed, since this system
  // lacks no gain.
  return exampleAtAlterPrompt(
      "146", {{18, rowAt({{1, "Range (mi.) =   19.1"}, {33, "System Gain (dB.) =   67.6"}})}});
}

// The keys run out at the alter prompt, so the run ends for want of input and the screen is the
// one a user would see waiting there.
TEST(Calculator, ExampleSystemAt146MHz) {
  ProgramRun run = runProgram("146\r" + kExampleKeys);
  EXPECT_EQ(run.end, EndReason::kEndOfInput);
  EXPECT_TRUE(screenIs(run.screen, exampleScreen()));
}

// Runs the program afresh for each parameter, every time with one more answer typed, and compares
// the screen on which it stops.
TEST(Calculator, EachParameterIsAskedOnItsOwnRow) {
  // The screen while each parameter waits for its answer, the ones before it answered. The two
  // letter prompts run past column 39, so their fields open on the row below.
  struct Case {
    std::string prompt;
    // True when the entry field is on the row after the prompt.
    bool fieldBelow;
  };
  const Case cases[] = {
      {" 1  Xmtr #1: Power Out (W.)", false},
      {" 2  Rcvr #2: Sensitivity (uV.)", false},
      {" 3  Sta #1: Ant Height (ft.)", false},
      {" 4  Sta #1: Antenna Gain (dB.)", false},
      {" 5  Sta #1: Coax Loss (Db.)", false},
      {" 6  Sta #2: Ant Height (ft.)", false},
      {" 7  Sta #2: Antenna Gain (dB.)", false},
      {" 8  Sta #2: Coax Loss (dB.)", false},
      {" 9  Terrain: City, Suburban, or Rural (C/S/R) ?", true},
      {" 10 Surface: (Mountains, Average, or Flat (M/A/F) ?", true},
  };
  const ScreenRows answered = exampleParameterRows();
  std::string keys = "146\r";
  std::size_t nextAnswer = 0;
  for (int i = 1; i <= 10; ++i) {
    const Case& c = cases[i - 1];
    SCOPED_TRACE(c.prompt);
    // Parameter 1 stands on row 7 and parameter 10 on row 16.
    const int row = 6 + i;
    ProgramRun run = runProgram(keys);
    EXPECT_EQ(run.end, EndReason::kEndOfInput);
    ScreenRows expected = {
        {1, kTitle}, {3, rowAt({{1, kFrequencyPrompt}, {39, "146"}})}, {5, kHeader}};
    // Only the rows above the current one are answered. While parameter 3 waits on row 9, rows 7
    // and 8 hold figures and the rows from 10 down are still blank.
    for (const auto& [answeredRow, text] : answered)
      if (answeredRow < row) expected[answeredRow] = text;
    // A long prompt fills its row without a glyph. For parameter 9 the prompt is on row 15 and the
    // glyph on row 16, which is later the surface row.
    expected[row] = c.fieldBelow ? c.prompt : rowAt({{1, c.prompt}, {39, kGlyph}});
    if (c.fieldBelow) expected[row + 1] = rowAt({{39, kGlyph}});
    EXPECT_TRUE(screenIs(run.screen, expected));

    // Cuts the next answer out together with its Enter: first characters 0 to 2, which are 25 and
    // Enter, then 0.3 and Enter from position 3. The loop relies on kExampleKeys holding ten
    // answers, each ended by an Enter.
    const std::size_t end = kExampleKeys.find('\r', nextAnswer) + 1;
    keys += kExampleKeys.substr(nextAnswer, end - nextAnswer);
    nextAnswer = end;
  }
}

// An empty entry and letters count as no frequency, just as 0 and a negative number do. The letter
// q is echoed as a capital.
TEST(Calculator, QuitsAtTheFrequencyPrompt) {
  for (const auto& [keys, shown] : {std::pair<std::string, std::string>{"\r", ""},
                                    {"0\r", "0"},
                                    {"-5\r", "-5"},
                                    {"q\r", "Q"}}) {
    SCOPED_TRACE(shown);
    ProgramRun run = runProgram(keys + "more keys\r");
    // A normal end, not the end of input: the keys after the answer are still waiting and must
    // leave no trace on the screen.
    EXPECT_EQ(run.end, EndReason::kNormal);
    EXPECT_TRUE(
        screenIs(run.screen, {{1, kTitle}, {3, rowAt({{1, kFrequencyPrompt}, {39, shown}})}}));
  }
}

// The first f restarts at the alter prompt; the last one answers the surface. The entries are
// picked so that the power alone counts: 10 W is 10 dB, while 11.22 uV, 6.25 ft and the rest are 0
// dB. Had the terrain kept its old -3, the total would be 7.0 and not 10.0.
TEST(Calculator, RestartResetsEverythingAndShowsTheMissingGain) {
  // The second pass answers terrain with X, which keeps the gain it had: 0 after the reset, not
  // the -3 of the first pass.
  ProgramRun run =
      runProgram("146\r" + kExampleKeys + "f\r150\r10\r11.22\r6.25\r0\r0\r6.25\r0\r0\rx\rf\r");
  EXPECT_EQ(run.end, EndReason::kEndOfInput);
  EXPECT_TRUE(
      screenIs(run.screen,
               {
                   {1, kTitle},
                   {3, rowAt({{1, kFrequencyPrompt}, {39, "150"}})},
                   {5, kHeader},
                   {7, parameterRow(" 1  Xmtr #1: Power Out (W.)", "10", "  10.0")},
                   {8, parameterRow(" 2  Rcvr #2: Sensitivity (uV.)", "11.22", "   0.0")},
                   {9, parameterRow(" 3  Sta #1: Ant Height (ft.)", "6.25", "   0.0")},
                   {10, parameterRow(" 4  Sta #1: Antenna Gain (dB.)", "0", "   0.0")},
                   {11, parameterRow(" 5  Sta #1: Coax Loss (Db.)", "0", "   0.0")},
                   {12, parameterRow(" 6  Sta #2: Ant Height (ft.)", "6.25", "   0.0")},
                   {13, parameterRow(" 7  Sta #2: Antenna Gain (dB.)", "0", "   0.0")},
                   {14, parameterRow(" 8  Sta #2: Coax Loss (dB.)", "0", "   0.0")},
                   {15, parameterRow(" 9  Terrain (C/S/R) (dB.)", "X", "   0.0")},
                   {16, parameterRow(" 10 Surface (M/A/F) (dB.)", "F", "   0.0")},
                   {18, rowAt({{1, "Range (mi.) =    0.2"}, {33, "System Gain (dB.) =   10.0"}})},
                   {19, rowAt({{25, "Add'l Gain Req'd (dB.) =   20.0"}})},
                   {20, kAlterPrompt},
                   {21, rowAt({{39, kGlyph}})},
               }));
}

// The limits are checked before rounding: 10.2 and 0.9 are refused although they would round to 10
// and 1. FREQ is refused too, so a word that merely begins with F does not restart.
TEST(Calculator, RefusedAlterAnswersRepeatThePromptOverThePreviousEntry) {
  // Each answer is typed over the one before from column 39; the last, Q, ends the program.
  ProgramRun run = runProgram("146\r" + kExampleKeys + "0\r11\r10.2\r0.9\r\rFREQ\rq\r");
  EXPECT_EQ(run.end, EndReason::kNormal);
  ScreenRows expected = exampleScreen();
  // What is left of FREQ after Q is typed over it: Q replaces the F, the column after the entry,
  // where the glyph stood, is blanked, and the last two letters stay.
  expected[21] = rowAt({{39, "Q EQ"}});
  EXPECT_TRUE(screenIs(run.screen, expected));
}

// 2.5 goes down to 2 while 3.5 and 9.5 go up to 4 and 10. Rounding halves up would choose
// parameter 3 for the first case.
TEST(Calculator, AlterAnswerRoundsHalvesToTheEvenParameter) {
  struct Case {
    std::string answer;
    int row;
    // What the row shows while its parameter is asked again: the figures are gone, and parameter
    // 10 has its long prompt back.
    std::string rowWhileEntering;
    int fieldRow;
  };
  for (const Case& c : {
           Case{"2.5", 8, " 2  Rcvr #2: Sensitivity (uV.)", 8},
           Case{"3.5", 10, " 4  Sta #1: Antenna Gain (dB.)", 10},
           Case{"9.5", 16, " 10 Surface: (Mountains, Average, or Flat (M/A/F) ?", 17},
       }) {
    SCOPED_TRACE(c.answer);
    ProgramRun run = runProgram("146\r" + kExampleKeys + c.answer + "\r");
    EXPECT_EQ(run.end, EndReason::kEndOfInput);
    ScreenRows expected = exampleScreen();
    expected[c.row] = c.rowWhileEntering;
    // The long prompt of parameter 10 puts its field on the row below.
    const std::string fieldRowStart = c.fieldRow == c.row ? c.rowWhileEntering : "";
    // For parameters 2 and 4 this replaces the row set just above with the same text plus the
    // glyph. For parameter 10 it fills row 17 with the glyph alone and leaves the prompt on row
    // 16.
    expected[c.fieldRow] = rowAt({{1, fieldRowStart}, {39, kGlyph}});
    // The answer stays on the alter row as typed, not as the rounded number.
    expected[21] = rowAt({{39, c.answer}});
    EXPECT_TRUE(screenIs(run.screen, expected));
  }
}

// Twice the height adds 20 log10(2), about 6.0 dB, so the gain goes from 18.1 to 24.1 and the
// total from 67.6 to 73.6. The other rows match the first screen, including the alter row, where
// the glyph has replaced the typed 3.
TEST(Calculator, ReenteringHeightRecomputesTheResults) {
  ProgramRun run = runProgram("146\r" + kExampleKeys + "3\r100\r");
  EXPECT_EQ(run.end, EndReason::kEndOfInput);
  ScreenRows expected = exampleScreen();
  expected[9] = parameterRow(" 3  Sta #1: Ant Height (ft.)", "100", "  24.1");
  expected[18] = rowAt({{1, "Range (mi.) =   22.1"}, {33, "System Gain (dB.) =   73.6"}});
  EXPECT_TRUE(screenIs(run.screen, expected));
}

// City takes 3 dB more than suburban, so the total falls from 67.6 to 64.6. Letters that name no
// terrain are shown in capitals but keep the gain in force, here the -3 of the first answer.
TEST(Calculator, ReenteringTerrainRestoresTheSurfaceRow) {
  // The terrain field opens on the surface row; afterwards that row shows what it showed before.
  struct Case {
    std::string typed, shown, gain, results;
  };
  for (const Case& c : {
           Case{"c", "C", "  -6.0",
                rowAt({{1, "Range (mi.) =   17.6"}, {33, "System Gain (dB.) =   64.6"}})},
           Case{"xyz", "XYZ", "  -3.0",
                rowAt({{1, "Range (mi.) =   19.1"}, {33, "System Gain (dB.) =   67.6"}})},
       }) {
    SCOPED_TRACE(c.typed);
    ProgramRun run = runProgram("146\r" + kExampleKeys + "9\r" + c.typed + "\r");
    EXPECT_EQ(run.end, EndReason::kEndOfInput);
    ScreenRows expected = exampleScreen();
    expected[15] = parameterRow(" 9  Terrain (C/S/R) (dB.)", c.shown, c.gain);
    expected[18] = c.results;
    EXPECT_TRUE(screenIs(run.screen, expected));
  }
}

TEST(Calculator, EntriesStopAtTheirColumn) {
  // Eleven digits for the power and five letters for the terrain: the keys past 10 and 3
  // characters are refused with a beep, and so are a Tab in a height and a Ctrl+L in the
  // surface, which would move the echo off the row. Every figure stays on its own row.
  ProgramRun run = runProgram("146\r12345678901\r0.3\r\t50\r3\r2\r20\r0\r1\rsouth\r\fa\r");
  EXPECT_EQ(run.end, EndReason::kEndOfInput);
  // One beep for the eleventh digit, one for the Tab, two for the t and h of south, and one for
  // Ctrl+L.
  EXPECT_EQ(run.beeps, 5);
  ScreenRows expected = exampleScreen();
  expected[7] = parameterRow(" 1  Xmtr #1: Power Out (W.)", "1234567890", "  90.9");
  // SOU is not S: the entry is compared as a whole, and with no earlier terrain in this run the
  // gain stays 0.
  expected[15] = parameterRow(" 9  Terrain (C/S/R) (dB.)", "SOU", "   0.0");
  // From the example's 67.6, the power's 14.0 gives way to 90.9 and the terrain's -3 is gone,
  // which makes 147.5.
  expected[18] = rowAt({{1, "Range (mi.) =   59.4"}, {33, "System Gain (dB.) =  147.5"}});
  EXPECT_TRUE(screenIs(run.screen, expected));
}

// The bell never becomes part of an entry. In the height case the Backspace after it removes the 2
// of 52, and the 0 then makes 50; a stored bell would have been removed instead.
TEST(Calculator, CtrlGBeepsAndTheScreenShowsTheValueUsed) {
  // In the frequency, a number, a height typed over with Backspace, a letter and the alter
  // prompt: every run is the example system, and nothing else, with one beep.
  const std::string kExampleAfterPower = "0.3\r50\r3\r2\r20\r0\r1\rs\ra\r";
  for (const auto& [name, keys] : std::initializer_list<std::pair<std::string, std::string>>{
           {"frequency", "1\a46\r" + kExampleKeys},
           {"power", "146\r2\a5\r" + kExampleAfterPower},
           {"height", "146\r25\r0.3\r52\a\b0\r3\r2\r20\r0\r1\rs\ra\r"},
           {"terrain", "146\r25\r0.3\r50\r3\r2\r20\r0\r1\rs\a\ra\r"},
           {"alter prompt", "146\r" + kExampleKeys + "\a3\r50\r"},
       }) {
    SCOPED_TRACE(name);
    ProgramRun run = runProgram(keys);
    EXPECT_EQ(run.end, EndReason::kEndOfInput);
    EXPECT_EQ(run.beeps, 1);
    EXPECT_TRUE(screenIs(run.screen, exampleScreen()));
  }
}

TEST(Calculator, NumericErrorsEndWithTheirReport) {
  const ScreenRows example = exampleScreen();
  struct Case {
    std::string name;
    std::string keys;
    // Rows before this one come from the finished example, so the keys of a case must answer the
    // earlier prompts exactly as the example does.
    int lastRow;              // example rows kept up to the one before this
    // Its gain column is empty, because the error comes before the gain is printed.
    std::string lastRowText;  // the row being entered when the error came
    std::string reportText;   // on the row after it
  };
  const std::string power = " 1  Xmtr #1: Power Out (W.)";
  const std::string sensitivity = " 2  Rcvr #2: Sensitivity (uV.)";
  const std::string height1 = " 3  Sta #1: Ant Height (ft.)";
  const std::string height2 = " 6  Sta #2: Ant Height (ft.)";
  // The frequency and parameters 1 to 5, so that the next answer is the second height on row 12.
  const std::string lead = "146\r25\r0.3\r50\r3\r2\r";
  for (const Case& c : {
           Case{"power 0", "146\r0\r", 7, parameterRow(power, "0", ""),
                "Illegal function call in line 80 of module SKALDOR1 at address 1C4E:0630"},
           Case{"power -1", "146\r-1\r", 7, parameterRow(power, "-1", ""),
                "Illegal function call in line 80 of module SKALDOR1 at address 1C4E:0630"},
           Case{"sensitivity 0", "146\r25\r0\r", 8, parameterRow(sensitivity, "0", ""),
                "Division by zero in line 90 of module SKALDOR1 at address 1C4E:06EE"},
           Case{"sensitivity empty", "146\r25\r\r", 8, parameterRow(sensitivity, "", ""),
                "Division by zero in line 90 of module SKALDOR1 at address 1C4E:06EE"},
           Case{"sensitivity -0.3", "146\r25\r-0.3\r", 8, parameterRow(sensitivity, "-0.3", ""),
                "Illegal function call in line 90 of module SKALDOR1 at address 1C4E:06EE"},
           Case{"height 1", "146\r25\r0.3\r0\r", 9, parameterRow(height1, "0", ""),
                "Illegal function call in line 100 of module SKALDOR1 at address 1C4E:07AC"},
           Case{"height 2", lead + "-6\r", 12, parameterRow(height2, "-6", ""),
                "Illegal function call in line 130 of module SKALDOR1 at address 1C4E:09E6"},
           Case{"frequency too large", "1E39\r", 3, rowAt({{1, kFrequencyPrompt}, {39, "1E39"}}),
                "Overflow in line 440 of module SKALDOR1 at address 1C4E:20E8"},
           Case{"misplaced type mark", "5.5%\r", 3, rowAt({{1, kFrequencyPrompt}, {39, "5.5%"}}),
                "Type mismatch in line 440 of module SKALDOR1 at address 1C4E:20E8"},
           Case{"power too large", "146\r4E38\r", 7, parameterRow(power, "4E38", ""),
                "Overflow in line 440 of module SKALDOR1 at address 1C4E:20E8"},
       }) {
    SCOPED_TRACE(c.name);
    ProgramRun run = runProgram(c.keys + "more keys\r");
    EXPECT_EQ(run.end, EndReason::kErrorReport);
    ScreenRows expected;
    // Rows from the failing one down are left out, so the screen must show nothing there but the
    // entry and its report.
    for (const auto& [row, text] : example)
      if (row < c.lastRow) expected[row] = text;
    expected[c.lastRow] = c.lastRowText;
    expected[c.lastRow + 1] = c.reportText;
    EXPECT_TRUE(screenIs(run.screen, expected));
  }
}

// Both kinds of console end with the same reason and report. Only the interactive one adds the
// line on row 5 and waits for a key, once.
TEST(Calculator, ErrorReportAsksForAKeyOnlyOnTheInteractiveConsole) {
  struct Case {
    std::string typed;
    std::string reportText;
  };
  for (const Case& c : {
           Case{"1E39", "Overflow in line 440 of module SKALDOR1 at address 1C4E:20E8"},
           Case{"5.5%", "Type mismatch in line 440 of module SKALDOR1 at address 1C4E:20E8"},
       }) {
    for (bool interactive : {false, true}) {
      SCOPED_TRACE(c.typed + (interactive ? " on the console" : " piped"));
      ProgramRun run = runProgram(c.typed + "\rmore keys\r", interactive);
      EXPECT_EQ(run.end, EndReason::kErrorReport);
      ScreenRows expected{
          {1, kTitle}, {3, rowAt({{1, kFrequencyPrompt}, {39, c.typed}})}, {4, c.reportText}};
      if (interactive) expected[5] = "Hit any key to return to system";
      EXPECT_TRUE(screenIs(run.screen, expected));
      EXPECT_EQ(run.keyWaits, interactive ? 1 : 0);
    }
  }
}

// Each antenna gain of 3E38 fits a float, but their sum of 6E38 does not. The total fails as soon
// as parameter 7 is entered, so parameter 8 is never asked.
TEST(Calculator, SystemGainPastTheFloatRangeIsAnOverflow) {
  ProgramRun run = runProgram("146\r25\r0.3\r50\r3E38\r2\r20\r3E38\rmore keys\r");
  EXPECT_EQ(run.end, EndReason::kErrorReport);
  ScreenRows expected = exampleScreen();
  // Clears everything after parameter 7 from the finished example; the report then takes row 14,
  // where parameter 8 would have been.
  for (int row = 14; row <= 21; ++row) expected.erase(row);
  expected[10] = parameterRow(" 4  Sta #1: Antenna Gain (dB.)", "3E38", "% 300.0E+36");
  expected[13] = parameterRow(" 7  Sta #2: Antenna Gain (dB.)", "3E38", "% 300.0E+36");
  expected[14] = "Overflow in line 330 of module SKALDOR1 at address 1C4E:18BE";
  EXPECT_TRUE(screenIs(run.screen, expected));
}

// The sum of 2E38 still fits a float, so unlike in the test above all ten parameters are entered
// and it is the range that overflows. The other entries are picked to give 0 dB.
TEST(Calculator, RangePastTheFloatRangeIsAnOverflow) {
  // 2E38 dB at 0.001 MHz would be about 4E39 miles.
  ProgramRun run = runProgram("0.001\r1\r11.22\r6.25\r1E38\r0\r6.25\r1E38\r0\rr\rf\rmore keys\r");
  EXPECT_EQ(run.end, EndReason::kErrorReport);
  // Row 18 is not listed and so must be blank: the error comes before any of the results are
  // printed, and the report goes to row 19.
  EXPECT_TRUE(screenIs(
      run.screen, {
                      {1, kTitle},
                      {3, rowAt({{1, kFrequencyPrompt}, {39, "0.001"}})},
                      {5, kHeader},
                      {7, parameterRow(" 1  Xmtr #1: Power Out (W.)", "1", "   0.0")},
                      {8, parameterRow(" 2  Rcvr #2: Sensitivity (uV.)", "11.22", "   0.0")},
                      {9, parameterRow(" 3  Sta #1: Ant Height (ft.)", "6.25", "   0.0")},
                      {10, parameterRow(" 4  Sta #1: Antenna Gain (dB.)", "1E38", "% 100.0E+36")},
                      {11, parameterRow(" 5  Sta #1: Coax Loss (Db.)", "0", "   0.0")},
                      {12, parameterRow(" 6  Sta #2: Ant Height (ft.)", "6.25", "   0.0")},
                      {13, parameterRow(" 7  Sta #2: Antenna Gain (dB.)", "1E38", "% 100.0E+36")},
                      {14, parameterRow(" 8  Sta #2: Coax Loss (dB.)", "0", "   0.0")},
                      {15, parameterRow(" 9  Terrain (C/S/R) (dB.)", "R", "   0.0")},
                      {16, parameterRow(" 10 Surface (M/A/F) (dB.)", "F", "   0.0")},
                      {19, "Overflow in line 200 of module SKALDOR1 at address 1C4E:0F18"},
                  }));
}

}  // namespace
}  // namespace skaldor
