// "&" numbers (hex and octal) past 16 bits, as the user sees them: typed at the frequency prompt
// and in a parameter row, compared over all 25 rows.

#include <gtest/gtest.h>

#include <string>

#include "calculator_screen.h"

namespace skaldor {
namespace {

using namespace testing;  // the screen texts and helpers of calculator_screen.h

const std::string kEntryReport = " in line 440 of module SKALDOR1 at address 1C4E:20E8";

// The example system's parameters at the given frequency, waiting at the alter prompt.
ScreenRows exampleAt(const std::string& frequencyText, const std::string& additionalGain) {
  return exampleAtAlterPrompt(
      frequencyText,
      {
          {18, rowAt({{1, "Range (mi.) =    0.2"}, {33, "System Gain (dB.) =   67.6"}})},
          {19, rowAt({{25, "Add'l Gain Req'd (dB.) = " + additionalGain}})},
      });
}

TEST(AmpersandNumbers, AtTheFrequencyPromptPast16BitsAreTheWholeNumber) {
  // 4294967295 and 4294967296 round to the same float, so the first three give one result. Read
  // as signed 32-bit numbers, the first would be -1 and end the program as a frequency of 0 or
  // less.
  struct Case {
    std::string typed;
    std::string additionalGain;
  };
  for (const Case& c :
       {Case{"&HFFFFFFFF", "6685.5"}, Case{"&O37777777777", "6685.5"},
        Case{"&H100000000", "6685.5"}, Case{"&H80000000", "5359.1"}, Case{"&H10000", " 136.6"}}) {
    SCOPED_TRACE(c.typed);
    const TextScreen screen = runProgram(c.typed + "\r25\r0.3\r50\r3\r2\r20\r0\r1\rs\ra\r").screen;
    EXPECT_TRUE(screenIs(screen, exampleAt(c.typed, c.additionalGain)));
  }
}

TEST(AmpersandNumbers, AtTheFrequencyPromptSixteenBitsStaySigned) {
  // -32768 MHz: a frequency of 0 or less ends the program at once.
  const TextScreen screen = runProgram("&H8000\rmore keys\r").screen;
  EXPECT_TRUE(screenIs(screen, {{1, kTitle}, {3, rowAt({{1, kFrequencyPrompt}, {39, "&H8000"}})}}));
}

TEST(AmpersandNumbers, AtTheFrequencyPromptTooLargeOrMismarkedEndsWithTheReport) {
  struct Case {
    std::string typed;
    std::string report;
  };
  for (const Case& c : {
           // 2^128 - 2^103, the overflow threshold, and 2^128.
           Case{"&HFFFFFF80000000000000000000000000", "Overflow"},
           Case{"&H100000000000000000000000000000000", "Overflow"},
           // "&" asks for a signed 32-bit number.
           Case{"&HFFFFFFFF&", "Type mismatch"},
           Case{"&H80000000&", "Type mismatch"},
           Case{"&H10000%", "Type mismatch"},
       }) {
    SCOPED_TRACE(c.typed);
    const TextScreen screen = runProgram(c.typed + "\rmore keys\r").screen;
    EXPECT_TRUE(screenIs(screen, {{1, kTitle},
                                  {3, rowAt({{1, kFrequencyPrompt}, {39, c.typed}})},
                                  {4, c.report + kEntryReport}}));
  }
}

TEST(AmpersandNumbers, InParameterRows) {
  // Power 2^32: 96.3 dB. Antenna gains of 2^31 and 2^28 - 1 dB in the picture's exponent form.
  // &HFFFF is still -1, a coax loss of 1 dB.
  const TextScreen screen =
      runProgram("146\r&HFFFFFFFF\r0.3\r50\r&H80000000\r&HFFFF\r20\r&HFFFFFFF&\r1\rs\ra\r").screen;
  EXPECT_TRUE(screenIs(
      screen,
      {
          {1, kTitle},
          {3, rowAt({{1, kFrequencyPrompt}, {39, "146"}})},
          {5, kHeader},
          {7, parameterRow(" 1  Xmtr #1: Power Out (W.)", "&HFFFFFFFF", "  96.3")},
          {8, parameterRow(" 2  Rcvr #2: Sensitivity (uV.)", "0.3", "  31.5")},
          {9, parameterRow(" 3  Sta #1: Ant Height (ft.)", "50", "  18.1")},
          {10, parameterRow(" 4  Sta #1: Antenna Gain (dB.)", "&H80000000", "% 214.7E+07")},
          {11, parameterRow(" 5  Sta #1: Coax Loss (Db.)", "&HFFFF", "  -1.0")},
          {12, parameterRow(" 6  Sta #2: Ant Height (ft.)", "20", "  10.1")},
          {13, parameterRow(" 7  Sta #2: Antenna Gain (dB.)", "&HFFFFFFF&", "% 268.4E+06")},
          {14, parameterRow(" 8  Sta #2: Coax Loss (dB.)", "1", "  -1.0")},
          {15, parameterRow(" 9  Terrain (C/S/R) (dB.)", "S", "  -3.0")},
          {16, parameterRow(" 10 Surface (M/A/F) (dB.)", "A", "  -3.0")},
          {18, rowAt({{1, "Range (mi.) = % 121.8E+07"}, {33, "System Gain (dB.) = % 241.6E+07"}})},
          {20, kAlterPrompt},
          {21, rowAt({{39, kGlyph}})},
      }));
}

}  // namespace
}  // namespace skaldor
