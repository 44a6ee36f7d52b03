#pragma once
// How the screen program ends of its own accord: plainly, or with the report of a numeric error
// naming the statement that raised it. The other ways it ends are in console/program_end.h.

#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/program_end.h"
#include "console/text_screen.h"
#include "model/numeric_error.h"

namespace skaldor {

// The program's module as the error report names it; the title shows the name without the 1.
inline constexpr std::string_view kModuleName = "SKALDOR1";

// The report's code address for a statement: "XXXX:XXXX", stable per statement.
std::string codeAddress(int statementNumber);

// Ends the program with status 0; the screen keeps its contents.
[[noreturn]] void endProgram();

// Writes "<message> in line N of module SKALDOR1 at address XXXX:XXXX" on the next row, asks the
// keyboard for its key when it is the interactive console, and ends the program.
[[noreturn]] void reportErrorAndEnd(TextScreen& screen, Keyboard& keyboard, NumericFault fault,
                                    int statementNumber);

}  // namespace skaldor
