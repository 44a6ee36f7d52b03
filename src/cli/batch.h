#pragma once
// `skaldor range --input FILE`: a link per row of a CSV file whose header names the options,
// each row's result written as it is worked out, in the same memory however long the file.

#include <functional>
#include <memory>
#include <string>

#include "cli/link_options.h"
#include "cli/reports.h"

namespace skaldor::cli {

// The exit status when some rows gave no link (the others gave their results).
inline constexpr int kBadRowsStatus = 5;

// Reads the file ("-" for standard input), takes the options the header does not name from
// `given`, and hands each row's result or mistake to the writer that `writerFor` makes once the
// header is known to be right; `tell` gets each row mistake's line for standard error. Returns 0
// when every row gave a link, kBadRowsStatus otherwise. Throws UsageError for a file that cannot
// be read, a header that is missing or names no option, and an option both given and a column.
int runBatch(const std::string& path, const LinkTexts& given,
             const std::function<std::unique_ptr<BatchWriter>()>& writerFor,
             const std::function<void(const std::string& line)>& tell);

}  // namespace skaldor::cli
