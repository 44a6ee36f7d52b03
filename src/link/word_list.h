#pragma once
// Names listed in a sentence, as help and messages list the choices there are.

#include <span>
#include <string>
#include <string_view>

namespace skaldor::link {

// "text, csv or json"; "a or b"; "a".
std::string listed(std::span<const std::string_view> words);

}  // namespace skaldor::link
