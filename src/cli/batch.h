#pragma once
// `skaldor range --input FILE`: a link per row of a CSV file whose header names the options,
// each row's result written in the input's order as it is worked out, in memory that does not
// grow with the file.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <vector>

#include "link/batch_writer.h"
#include "link/geodesic.h"
#include "link/link_options.h"
#include "link/output.h"
#include "link/reach.h"

namespace skaldor::cli {

// The option that names the file of links.
inline constexpr std::string_view kInputOption = "input";

// The exit status when some rows gave no link (the others gave their results).
inline constexpr int kBadRowsStatus = 5;

// Makes a writer of the output's format for rows of that layout.
using BatchWriterFactory = std::function<std::unique_ptr<link::BatchWriter>(
    link::Output& out, const link::RowLayout& layout)>;

// What a file's rows may have beside their links, given on the command line.
struct BatchReach {
  link::ReachTexts given;          // --distance, --site1 and --site2 for every row
  std::vector<std::string> kept;   // the names of --keep
  const link::Geodesic* geodesic;  // for the distance between sites
};

// Reads the file ("-" for standard input) and takes the options the header does not name from
// `given`; each row's result or mistake goes to `out` through a writer that `writerFor` makes,
// once the header is known to be right, and each row mistake's line to `tell`, for standard
// error. Rows are worked out in blocks on the machine's cores, each result written, in the
// rows' order, as soon as its row has come and the input waits. Returns 0 when every row gave a
// link, kBadRowsStatus otherwise. Throws UsageError for a file that cannot be read, a header that
// is missing or names no option, and an option both given and a column. The header may name a
// distance or the sites' coordinates, and the columns `reach` keeps.
int runBatch(const std::string& path, const link::LinkTexts& given, const BatchReach& reach,
             const BatchWriterFactory& writerFor, link::Output& out,
             const std::function<void(const std::string& line)>& tell);

}  // namespace skaldor::cli
