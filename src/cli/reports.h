#pragma once
// What `range` and `sweep` print, in each of the output formats, written to an output as it is
// worked out: a sweep's points are never held, whatever their number. A sweep with a point that
// has no figures is a mistake (UsageError) before anything is written.

#include <optional>

#include "cli/chart.h"
#include "cli/link.h"
#include "cli/output.h"
#include "cli/shown_units.h"
#include "cli/solve.h"
#include "cli/sweep.h"

namespace skaldor::cli {

// Aligned for people within 80 columns, in the screen's layout and figures, heights and the range
// in the units asked for.
void writeRangeText(Output& out, const Link& link, const LinkFigures& figures,
                    const ShownUnits& units);
// With a chart of the range against the swept parameter under the table when a style is given.
void writeSweepText(Output& out, const Sweep& sweep, std::optional<ChartStyle> chart,
                    const ShownUnits& units);

// The value found, its exact text, the value one step short and what it gives, then the link.
void writeSolveText(Output& out, const Solve& solve, const ShownUnits& units);

// One header line and one record per result, CRLF line ends, fields quoted as RFC 4180 asks.
void writeRangeCsv(Output& out, const Link& link, const LinkFigures& figures);
void writeSweepCsv(Output& out, const Sweep& sweep);
void writeSolveCsv(Output& out, const Solve& solve);

// One JSON object.
void writeRangeJson(Output& out, const Link& link, const LinkFigures& figures);
void writeSweepJson(Output& out, const Sweep& sweep);
void writeSolveJson(Output& out, const Solve& solve);

}  // namespace skaldor::cli
