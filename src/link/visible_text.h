#pragma once
// Text a front end was given, as it is shown back: a value quoted in a mistake, echoed in text
// output or written in a CSV file's error column must not act on the terminal that shows it.

#include <string>
#include <string_view>

namespace skaldor::link {

// The text with each control byte written as an escape that a person reads: TAB, LF, CR and ESC
// as \t, \n, \r and \e; any other byte below 32, DEL, the bytes of a C1 control (U+0080 to
// U+009F in UTF-8) and each byte that is not part of a UTF-8 character as \xHH. Printable text,
// other characters and the backslash itself are kept as they are.
std::string visibleText(std::string_view text);

}  // namespace skaldor::link
