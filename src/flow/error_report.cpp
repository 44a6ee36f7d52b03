#include "flow/error_report.h"

#include <cstdio>
#include <string>

namespace skaldor {
namespace {

// The program's code segment as the report shows it.
constexpr unsigned kCodeSegment = 0x1C4E;

}  // namespace

std::string codeAddress(int statementNumber) {
  // Each statement gets its own offset, the same on every run.
  const unsigned offset = (0x0040u + static_cast<unsigned>(statementNumber) * 0x13u) & 0xFFFFu;
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", kCodeSegment, offset);
  return text;
}

void endProgram() {
  throw ProgramEnd(EndReason::kNormal);
}

void reportErrorAndEnd(TextScreen& screen, Keyboard& keyboard, NumericFault fault,
                       int statementNumber) {
  screen.lineEnd();
  std::string report(faultMessage(fault));
  report += " in line " + std::to_string(statementNumber) + " of module ";
  report += kModuleName;
  report += " at address " + codeAddress(statementNumber);
  screen.printText(report, After::kLineEnd);
  if (keyboard.isInteractiveConsole()) {
    screen.printText("Hit any key to return to system");
    keyboard.awaitKeyBeforeEnd();
  }
  throw ProgramEnd(EndReason::kErrorReport);
}

}  // namespace skaldor
