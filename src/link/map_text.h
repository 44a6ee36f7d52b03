#pragma once
// Text as the map formats write it: XML character data and attribute values, and degrees. A byte
// that is no part of a UTF-8 character, which XML cannot hold, is written as the program shows it
// everywhere, \xff. JSON strings are link/json_string.h's, as in every JSON the program writes.

#include <string>
#include <string_view>

namespace skaldor::link {

// With &, <, > and " as entities; the control characters XML 1.0 does not allow (all below 32
// but TAB, LF and CR) as \xHH too.
void appendXmlText(std::string& out, std::string_view text);

// Degrees to 7 decimals (about 1 cm on the ground), trailing zeros dropped: "-122.6", "45".
void appendDegrees(std::string& out, double degrees);

}  // namespace skaldor::link
