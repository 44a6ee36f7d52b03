#pragma once
// The results of `range`, `sweep`, `solve` and a file of links as CSV: one header line and one
// record per result, CRLF line ends, fields quoted as RFC 4180 asks. A sweep's points are never
// held, whatever their number; a sweep with a point that has no figures is a mistake
// (UsageError) before anything is written.

#include <memory>

#include "link/batch_writer.h"
#include "link/link.h"
#include "link/output.h"
#include "link/solve.h"
#include "link/sweep.h"

namespace skaldor::link {

void writeRangeCsv(Output& out, const Link& link, const LinkFigures& figures);
void writeSweepCsv(Output& out, const Sweep& sweep);
void writeSolveCsv(Output& out, const Solve& solve);
// A header line, then a record per row with the row's number first, the columns the layout adds
// after the link's, and an error column last, whose mistake has its control bytes escaped as
// visibleText escapes them.
std::unique_ptr<BatchWriter> makeCsvBatch(Output& out, const RowLayout& layout = {});

}  // namespace skaldor::link
