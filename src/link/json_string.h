#pragma once
// Text as a JSON string (RFC 8259): between quotes, the quote and the backslash escaped, each
// control character below 32 as \b, \t, \n, \f, \r or \u00XX, every other UTF-8 character as it
// is. A byte that is no part of a UTF-8 character is written as text shows it, \xff, so that the
// string is one that every parser takes: "\\xff" in the JSON.

#include <string>
#include <string_view>

namespace skaldor::link {

void appendJsonString(std::string& out, std::string_view text);

std::string jsonString(std::string_view text);

}  // namespace skaldor::link
