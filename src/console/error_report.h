#pragma once
// The two ends of the program.

#include "console/keyboard.h"
#include "console/program_end.h"
#include "console/text_screen.h"

namespace skaldor {

// The statements that can fail, as the report names them.
namespace statement {
inline constexpr int kPower = 80;
inline constexpr int kSensitivity = 90;
inline constexpr int kStationOneHeight = 100;
inline constexpr int kStationTwoHeight = 130;
inline constexpr int kEntryConversion = 440;
// Arithmetic that overflows a float outside the entries above.
inline constexpr int kRangeLaw = 200;    // the range and the additional gain of the results
inline constexpr int kSystemGain = 330;  // the sum of the ten gains
}  // namespace statement

// The report's code address for a statement: "XXXX:XXXX", stable per statement.
std::string codeAddress(int statementNumber);

// Ends the program with status 0; the screen keeps its contents.
[[noreturn]] void endProgram();

// Writes "<message> in line N of module SKALDOR1 at address XXXX:XXXX" on the next row, asks the
// keyboard for its key when it is the interactive console, and ends the program.
[[noreturn]] void reportErrorAndEnd(TextScreen& screen, Keyboard& keyboard, NumericFault fault,
                                    int statementNumber);

}  // namespace skaldor
