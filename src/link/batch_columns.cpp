#include "link/batch_columns.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "link/suggestion.h"
#include "link/trimmed.h"

namespace skaldor::link {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && editDistance(a, b) == 0;
}

// A header written with semicolons or tabs between its names, as many spreadsheets export it in
// places where the comma is the decimal point: one column whose name holds every option.
std::optional<std::string> separatorHint(std::string_view name) {
  for (const auto& [separator, words] : {std::pair{';', "semicolons"}, std::pair{'\t', "tabs"}}) {
    if (name.find(separator) != std::string_view::npos) {
      return std::string("; columns are separated by commas, not ") + words;
    }
  }
  return std::nullopt;
}

}  // namespace

std::variant<std::vector<std::size_t>, HeaderFault> columnsOf(
    const std::vector<std::string>* header, std::span<const std::string_view> names) {
  // An empty line, as a spreadsheet writes an empty row, names no column either.
  if (header == nullptr || (header->size() == 1 && header->front().empty())) {
    return HeaderFault{HeaderFault::kNoHeader, 0, {}, {}};
  }
  std::vector<std::size_t> columns;
  for (std::size_t i = 0; i < header->size(); ++i) {
    const std::string& written = (*header)[i];
    const std::string_view name = trimmed(written);
    const auto match = std::find_if(names.begin(), names.end(), [&](std::string_view option) {
      return sameName(name, option);
    });
    if (match == names.end()) {
      return HeaderFault{HeaderFault::kUnknownColumn, i + 1, written,
                         separatorHint(name).value_or(didYouMean(name, names))};
    }
    const auto option = static_cast<std::size_t>(match - names.begin());
    if (std::find(columns.begin(), columns.end(), option) != columns.end()) {
      return HeaderFault{HeaderFault::kRepeatedColumn, i + 1, written, {}};
    }
    columns.push_back(option);
  }
  return columns;
}

std::string headerFaultText(const HeaderFault& fault) {
  const std::string column = "column " + std::to_string(fault.column) + " (" + fault.name + ")";
  switch (fault.kind) {
    case HeaderFault::kNoHeader:
      return "no header line naming the columns";
    case HeaderFault::kBrokenHeader:
      return "the header line has " + fault.detail;
    case HeaderFault::kUnknownColumn:
      return column + ": not an option" + fault.detail;
    case HeaderFault::kRepeatedColumn:
      break;
  }
  return column + ": named twice";
}

}  // namespace skaldor::link
