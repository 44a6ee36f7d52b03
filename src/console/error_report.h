#pragma once
// The two ends of the program.

#include <string>

#include "console/keyboard.h"
#include "console/program_end.h"
#include "console/text_screen.h"
#include "model/numeric_error.h"

namespace skaldor {

// The report's code address for a statement: "XXXX:XXXX", stable per statement.
std::string codeAddress(int statementNumber);

// Ends the program with status 0; the screen keeps its contents.
[[noreturn]] void endProgram();

// Writes "<message> in line N of module SKALDOR1 at address XXXX:XXXX" on the next row, asks the
// keyboard for its key when it is the interactive console, and ends the program.
[[noreturn]] void reportErrorAndEnd(TextScreen& screen, Keyboard& keyboard, NumericFault fault,
                                    int statementNumber);

}  // namespace skaldor
