#pragma once
// Writing an expected screen row as texts at their columns, the way the layouts are described.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace skaldor::testing {

// One row from (column, text) pairs; texts are UTF-8 and each character fills one cell. Trailing
// blanks are left out, as the whole-screen comparison pads every row to 80 cells.
inline std::string rowAt(std::initializer_list<std::pair<int, std::string>> items) {
  std::vector<std::string> cells;
  for (const auto& [column, text] : items) {
    std::size_t cell = static_cast<std::size_t>(column - 1);
    for (std::size_t i = 0; i < text.size();) {
      std::size_t length = 1;
      while (i + length < text.size() &&
             (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
        ++length;
      if (cells.size() <= cell) cells.resize(cell + 1, " ");
      cells[cell++] = text.substr(i, length);
      i += length;
    }
  }
  while (!cells.empty() && cells.back() == " ") cells.pop_back();
  std::string row;
  for (const std::string& c : cells) row += c;
  return row;
}

}  // namespace skaldor::testing
