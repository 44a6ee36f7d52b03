#pragma once
// JSON strings for the page's script, which parses what the program hands it.

#include <string>
#include <string_view>

namespace skaldor::web {

// `text` (UTF-8) as a JSON string, quotes included; control characters escaped.
std::string jsonString(std::string_view text);

}  // namespace skaldor::web
