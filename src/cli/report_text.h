#pragma once
// What `range`, `sweep` and `solve` print as text for people, written to an output as it is
// worked out: a sweep's points are never held, whatever their number. A sweep with a point that
// has no figures is a mistake (UsageError) before anything is written.

#include <memory>
#include <optional>

#include "cli/chart.h"
#include "cli/shown_units.h"
#include "link/batch_writer.h"
#include "link/link.h"
#include "link/output.h"
#include "link/solve.h"
#include "link/sweep.h"

namespace skaldor::cli {

// A table for people, a line per row within 80 columns.
// A layout's distance puts the margin in place of the additional gain.
std::unique_ptr<link::BatchWriter> makeTextBatch(link::Output& out, const ShownUnits& units,
                                                 const link::RowLayout& layout);

// Aligned for people within 80 columns, in the screen's layout and figures, heights and the range
// in the units asked for.
void writeRangeText(link::Output& out, const link::Link& link, const link::LinkFigures& figures,
                    const ShownUnits& units);
// With a chart of the range against the swept parameter under the table when a style is given.
void writeSweepText(link::Output& out, const link::Sweep& sweep, std::optional<ChartStyle> chart,
                    const ShownUnits& units);

// The value found, its exact text, the value one step short and what it gives, then the link.
void writeSolveText(link::Output& out, const link::Solve& solve, const ShownUnits& units);

}  // namespace skaldor::cli
