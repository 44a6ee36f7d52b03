#pragma once
// The calculator's screen texts as the whole-screen tests expect them, and a run of the whole
// program on the in-memory screen with scripted keys.

#include <string>

#include "console/program_end.h"
#include "console/scripted_keyboard.h"
#include "console/text_screen.h"
#include "flow/calculator.h"
#include "row_layout.h"
#include "screen_expect.h"

namespace skaldor::testing {

inline const std::string kTitle = "SKALDOR - v. 3.041 - 1/9/94   by: skaldor contributors";
inline const std::string kFrequencyPrompt = "Frequency (MHz., else Quit) = ";
inline const std::string kHeader =
    rowAt({{1, "No. System Parameter"}, {38, "Spec."}, {49, "Gain/Loss (dB.)"}});
inline const std::string kAlterPrompt = "Alter parameter No., F=Freq. or Q=Quit";
inline const std::string kGlyph = "\u2591";

// The example system: 25 W, 0.3 uV, 50 ft, 3 dB, 2 dB, 20 ft, 0 dB, 1 dB, suburban, average.
inline const std::string kExampleKeys = "25\r0.3\r50\r3\r2\r20\r0\r1\rs\ra\r";

inline std::string parameterRow(const std::string& numberAndLabel, const std::string& spec,
                                const std::string& gain) {
  return rowAt({{1, numberAndLabel}, {39, spec}, {49, gain}});
}

// Rows 7 to 16 of the example system.
inline ScreenRows exampleParameterRows() {
  return {
      {7, parameterRow(" 1  Xmtr #1: Power Out (W.)", "25", "  14.0")},
      {8, parameterRow(" 2  Rcvr #2: Sensitivity (uV.)", "0.3", "  31.5")},
      {9, parameterRow(" 3  Sta #1: Ant Height (ft.)", "50", "  18.1")},
      {10, parameterRow(" 4  Sta #1: Antenna Gain (dB.)", "3", "   3.0")},
      {11, parameterRow(" 5  Sta #1: Coax Loss (Db.)", "2", "  -2.0")},
      {12, parameterRow(" 6  Sta #2: Ant Height (ft.)", "20", "  10.1")},
      {13, parameterRow(" 7  Sta #2: Antenna Gain (dB.)", "0", "   0.0")},
      {14, parameterRow(" 8  Sta #2: Coax Loss (dB.)", "1", "  -1.0")},
      {15, parameterRow(" 9  Terrain (C/S/R) (dB.)", "S", "  -3.0")},
      {16, parameterRow(" 10 Surface (M/A/F) (dB.)", "A", "  -3.0")},
  };
}

// The example system typed after `frequencyText`, waiting at the alter prompt, with the results
// rows as given.
inline ScreenRows exampleAtAlterPrompt(const std::string& frequencyText, ScreenRows results) {
  ScreenRows rows = exampleParameterRows();
  rows.insert({
      {1, kTitle},
      {3, rowAt({{1, kFrequencyPrompt}, {39, frequencyText}})},
      {5, kHeader},
      {20, kAlterPrompt},
      {21, rowAt({{39, kGlyph}})},
  });
  rows.merge(results);
  return rows;
}

struct ProgramRun {
  TextScreen screen;
  EndReason end = EndReason::kSignal;
  int beeps = 0;
  int keyWaits = 0;  // of the error report
};

// The whole program on `keys`, until it ends or the keys run out.
inline ProgramRun runProgram(const std::string& keys, bool interactive = false) {
  ProgramRun run;
  ScriptedKeyboard keyboard(keys);
  keyboard.interactive = interactive;
  Calculator calculator(run.screen, keyboard);
  try {
    calculator.run();
  } catch (const ProgramEnd& end) {
    run.end = end.reason;
  }
  run.beeps = run.screen.takeBeeps();
  run.keyWaits = keyboard.keyWaits;
  return run;
}

}  // namespace skaldor::testing
