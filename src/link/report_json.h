#pragma once
// The results of `range`, `sweep` and `solve` as one JSON object each, and of a file of links as
// JSON Lines. A sweep's points are never held, whatever their number; a sweep with a point that
// has no figures is a mistake (UsageError) before anything is written.

#include <memory>

#include "link/batch_writer.h"
#include "link/link.h"
#include "link/output.h"
#include "link/solve.h"
#include "link/sweep.h"

namespace skaldor::link {

void writeRangeJson(Output& out, const Link& link, const LinkFigures& figures);
void writeSweepJson(Output& out, const Sweep& sweep);
void writeSolveJson(Output& out, const Solve& solve);
// JSON Lines: an object per row on a line of its own.
std::unique_ptr<BatchWriter> makeJsonBatch(Output& out, const RowLayout& layout = {});

}  // namespace skaldor::link
