#pragma once
// The header line of a file of links: which option each column gives.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace skaldor::link {

struct HeaderFault {
  enum Kind { kNoHeader, kBrokenHeader, kUnknownColumn, kRepeatedColumn } kind;
  std::size_t column = 0;  // 1 for the first column
  std::string name;        // the column's name as written
  std::string detail;      // kBrokenHeader: the format fault; kUnknownColumn: a suggestion
};

// The option of each column, as an index into `names`: a column is named by an option's name,
// blanks around it and the case of its letters aside. `header` is the fields of the first record,
// or nullptr when the input is empty. (A first record that breaks the file's format is the
// reader's to find: kBrokenHeader, with the fault in words.)
std::variant<std::vector<std::size_t>, HeaderFault> columnsOf(
    const std::vector<std::string>* header, std::span<const std::string_view> names);

// "column 3 (powr): not an option; did you mean 'power'?": the fault in words.
std::string headerFaultText(const HeaderFault& fault);

}  // namespace skaldor::link
