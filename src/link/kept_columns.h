#pragma once
// Columns of a file of links that are no option, carried through to every output beside the
// results (--keep site,town): a site's name or id, so that results join back to the file. Only
// the columns named are kept, so that a misspelt option's column is still caught, with its
// suggestion.

#include <string>
#include <string_view>
#include <vector>

namespace skaldor::link {

inline constexpr std::string_view kKeepOption = "keep";

// The names of --keep's text, "site,town", blanks around each aside. Throws UsageError for an
// empty name, a name given twice, and the name of a column the output has itself (row, power,
// margin...), which the kept one would be mistaken for.
std::vector<std::string> keptNames(const std::string& text);

// Whether two column names are the same name: blanks around them and the case of their letters
// aside, as the header's names are matched to the options.
bool sameColumnName(std::string_view a, std::string_view b);

}  // namespace skaldor::link
