#pragma once
// Where the results of a file of links go, one row at a time, each written as it comes: the
// writer of each output format makes one.

#include <cstddef>
#include <optional>
#include <string>

#include "link/link.h"
#include "link/usage_error.h"

namespace skaldor::link {

// A row of a file of links that gives no link: the mistake's line, and the refused value for a
// mistake in one.
struct RowMistake {
  std::string message;                  // "--power 0: must be more than 0 W"
  std::optional<ValueMistake> refused;  // none when the mistake is not one option's
};

class BatchWriter {
 public:
  virtual ~BatchWriter() = default;
  // What comes before the first row, written once.
  virtual void header() {}
  virtual void result(std::size_t row, const Link& link, const LinkFigures& figures) = 0;
  virtual void mistake(std::size_t row, const RowMistake& mistake) = 0;
};

}  // namespace skaldor::link
