#pragma once
// One row of a file of links worked out: the texts of its options (the row's columns and the
// options given beside them) into its link's figures or its mistake, handed to the writer of the
// output's format. Reading the file, and in what order the rows are worked out, is the front
// end's.

#include <cstddef>
#include <optional>

#include "link/batch_writer.h"
#include "link/link_options.h"
#include "model/range_model.h"

namespace skaldor::link {

// Hands the row's result or mistake to `writer`, and returns the mistake for the front end to
// tell; nullopt when the row gave a link. One range model serves row after row.
std::optional<RowMistake> workOutRow(std::size_t row, const LinkTexts& texts, BatchWriter& writer,
                                     RangeModel& ranges);

}  // namespace skaldor::link
