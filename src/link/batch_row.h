#pragma once
// One row of a file of links worked out: the texts of its options (the row's columns and the
// options given beside them) into its link's figures or its mistake, handed to the writer of the
// output's format. Reading the file, and in what order the rows are worked out, is the front
// end's.

#include <cstddef>
#include <optional>

#include "link/batch_writer.h"
#include "link/geodesic.h"
#include "link/link_options.h"
#include "link/reach.h"
#include "model/range_model.h"

namespace skaldor::link {

// What a row has beside its link: where it must reach (its distance or its sites' coordinates,
// with the geodesic to measure between them) and the fields it carries through.
struct RowReach {
  const ReachTexts* texts = nullptr;  // none: the row is asked to reach nothing
  const Geodesic* geodesic = nullptr;
  KeptFields kept;
};

// Hands the row's result or mistake to `writer`, and returns the mistake for the front end to
// tell; nullopt when the row gave a link. One range model serves row after row.
std::optional<RowMistake> workOutRow(std::size_t row, const LinkTexts& texts, BatchWriter& writer,
                                     RangeModel& ranges, const RowReach& reach = {});

}  // namespace skaldor::link
