/*
 * Splits the text of --keep at its commas and throws at the first name that is empty, clashes with
 * an output column or came before. The output's own names are gathered by running the field
 * visitors over default values with a sink that keeps names and drops values, so the check follows
 * what they report. Names are compared trimmed and case-folded, but kept in the case typed.
 */
#include "link/kept_columns.h"

#include <algorithm>

#include "link/coverage_map.h"
#include "link/result_fields.h"
#include "link/trimmed.h"
#include "link/usage_error.h"

namespace skaldor::link {
namespace {

// Folds only A to Z, whatever the locale; other bytes must match exactly.
char folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Collects the names of the fields visited.
class FieldNames : public FieldSink {
 public:
  void number(std::string_view name, std::string_view) override { add(name); }
  void text(std::string_view name, std::string_view) override { add(name); }
  void boolean(std::string_view name, bool) override { add(name); }
  void none(std::string_view name) override { add(name); }

  std::vector<std::string> names = {"row", "error", std::string(kCirclesProperty)};

 private:
  void add(std::string_view name) { names.emplace_back(name); }
};

// Every column the outputs have themselves.
const std::vector<std::string>& outputColumns() {
  static const std::vector<std::string> columns = [] {
    FieldNames fields;
    visitLinkFields(Link{}, LinkFigures{}, fields);
    visitReachFields(nullptr, nullptr, RowLayout{true, true, {}}, {}, fields);
    return fields.names;
  }();
  return columns;
}

}  // namespace

bool sameColumnName(std::string_view a, std::string_view b) {
  a = trimmed(a);
  b = trimmed(b);
  // Sizes are compared first, since std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return folded(x) == folded(y); });
}

std::vector<std::string> keptNames(const std::string& text) {
  std::vector<std::string> names;
  const auto refuse = [&](const std::string& reason) {
    throw UsageError(ValueMistake{std::string(kKeepOption), text, reason});
  };
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    // With no comma left, npos makes substr take all the rest; "site," leaves an empty last name,
    // which is refused.
    const std::string_view name = trimmed(rest.substr(0, comma));
    if (name.empty()) refuse("an empty name; names are separated by commas");
    for (const std::string& column : outputColumns()) {
      if (sameColumnName(name, column)) {
        refuse(std::string(name) + " is a column of the output itself; rename it in the file");
      }
    }
    if (std::any_of(names.begin(), names.end(),
                    [&](const std::string& kept) { return sameColumnName(kept, name); })) {
      refuse(std::string(name) + " is named twice");
    }
    names.emplace_back(name);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return names;
}

}  // namespace skaldor::link
