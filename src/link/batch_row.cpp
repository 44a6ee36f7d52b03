/*
 * Reads a row's texts into a link for the writer, turning a UsageError into the row's mistake.
 */
#include "link/batch_row.h"

#include "link/link.h"
#include "link/usage_error.h"

namespace skaldor::link {

std::optional<RowMistake> workOutRow(std::size_t row, const LinkTexts& texts, BatchWriter& writer,
                                     RangeModel& ranges, const RowReach& reach) {
  RowMistake mistake;
  try {
    Link link = readLink(texts);
    // geodesic is dereferenced whenever texts is set, so a caller giving texts must give both.
    if (reach.texts != nullptr) link.reach = readReach(*reach.texts, *reach.geodesic);
    writer.result(row, link, figuresOf(link, ranges), reach.kept);
    return std::nullopt;
  } catch (const UsageError& error) {
    mistake = {error.message(), error.refused};
  }
  writer.mistake(row, mistake, reach.kept);
  return mistake;
}

}  // namespace skaldor::link
