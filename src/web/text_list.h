#pragma once
// Texts the page hands the program in its memory: each as its length in four bytes, least
// significant first, then its bytes. Every byte is data, so a field may hold a NUL, a unit
// separator or a million characters and still be one field.

#include <string_view>
#include <vector>

namespace skaldor::web {

// The texts in `bytes`, in order; a last text cut short ends the list.
std::vector<std::string_view> readTextList(std::string_view bytes);

}  // namespace skaldor::web
