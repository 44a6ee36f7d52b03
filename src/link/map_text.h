#pragma once
// Text as the map formats write it: JSON strings (RFC 8259), XML character data and attribute
// values, and degrees. A byte that is no part of a UTF-8 character, which neither JSON nor XML can
// hold, is written as U+FFFD, the replacement character.

#include <string>
#include <string_view>

namespace skaldor::link {

// Between quotes, with the quote, the backslash and the control characters escaped.
void appendJsonString(std::string& out, std::string_view text);

// With &, <, > and " as entities; the control characters XML 1.0 does not allow (all below 32
// but TAB, LF and CR) as U+FFFD.
void appendXmlText(std::string& out, std::string_view text);

// Degrees to 7 decimals (about 1 cm on the ground), trailing zeros dropped: "-122.6", "45".
void appendDegrees(std::string& out, double degrees);

}  // namespace skaldor::link
