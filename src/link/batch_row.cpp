#include "link/batch_row.h"

#include "link/link.h"
#include "link/usage_error.h"

namespace skaldor::link {

std::optional<RowMistake> workOutRow(std::size_t row, const LinkTexts& texts, BatchWriter& writer,
                                     RangeModel& ranges) {
  RowMistake mistake;
  try {
    const Link link = readLink(texts);
    writer.result(row, link, figuresOf(link, ranges));
    return std::nullopt;
  } catch (const UsageError& error) {
    mistake = {error.message(), error.refused};
  }
  writer.mistake(row, mistake);
  return mistake;
}

}  // namespace skaldor::link
