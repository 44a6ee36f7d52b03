#pragma once
// The bytes of a named file, or of standard input for "-", for the CSV reader.

#include <memory>
#include <string>

#include "cli/csv_reader.h"

namespace skaldor::cli {

// Opens `path` for reading ("-" is standard input, which is not closed). Throws ReadError with
// the reason when it cannot be opened or is a directory.
std::unique_ptr<ByteSource> openSource(const std::string& path);

}  // namespace skaldor::cli
