#pragma once
// Where the results of a file of links go, one row at a time, each written as it comes: the
// writer of each output format makes one.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/link.h"
#include "link/usage_error.h"

namespace skaldor::link {

// A row of a file of links that gives no link: the mistake's line, and the refused value for a
// mistake in one.
struct RowMistake {
  std::string message;                  // "--power 0: must be more than 0 W"
  std::optional<ValueMistake> refused;  // none when the mistake is not one option's
};

// The fields of a row's own columns that its output carries through (--keep), in the file's
// order; empty for a row whose fields do not match the header.
using KeptFields = std::span<const std::string>;

// What each row's output carries beside its link's columns, as the header and the options given
// beside it decide for the whole file.
struct RowLayout {
  bool distance = false;          // a distance for the link to reach, and the margin at it
  bool sites = false;             // the two sites that distance lies between
  std::vector<std::string> kept;  // the kept columns' names, as the header writes them

  // Anything beyond the link's own columns.
  bool extended() const { return distance || sites || !kept.empty(); }
};

class BatchWriter {
 public:
  virtual ~BatchWriter() = default;
  // What comes before the first row, written once.
  virtual void header() {}
  virtual void result(std::size_t row, const Link& link, const LinkFigures& figures,
                      KeptFields kept) = 0;
  virtual void mistake(std::size_t row, const RowMistake& mistake, KeptFields kept) = 0;
  // The rows given to this writer follow rows another writer of the same output wrote: a file
  // worked out in blocks has a writer per block.
  virtual void followEarlierRows() {}
  // What comes after the last row, written once, by the writer that wrote the header.
  virtual void footer() {}
  // About how many bytes a row's output takes, so that rows held in memory while they are worked
  // out can be kept to a bounded size.
  virtual std::size_t bytesPerRow() const { return kTypicalRowBytes; }

  static constexpr std::size_t kTypicalRowBytes = 400;
};

}  // namespace skaldor::link
