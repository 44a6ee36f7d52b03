#pragma once
// What `range` and `sweep` print, in each of the output formats, written to an output as it is
// worked out: a sweep's points are never held, whatever their number. A sweep with a point that
// has no figures is a mistake (UsageError) before anything is written.

#include <optional>

#include "cli/chart.h"
#include "cli/link.h"
#include "cli/output.h"
#include "cli/sweep.h"

namespace skaldor::cli {

// Aligned for people, in the screen's layout and figures.
void writeRangeText(Output& out, const Link& link, const LinkFigures& figures);
// With a chart of the range against the swept parameter under the table when a style is given.
void writeSweepText(Output& out, const Sweep& sweep, std::optional<ChartStyle> chart);

// One header line and one record per result, CRLF line ends, fields quoted as RFC 4180 asks.
void writeRangeCsv(Output& out, const Link& link, const LinkFigures& figures);
void writeSweepCsv(Output& out, const Sweep& sweep);

// One JSON object.
void writeRangeJson(Output& out, const Link& link, const LinkFigures& figures);
void writeSweepJson(Output& out, const Sweep& sweep);

}  // namespace skaldor::cli
