#pragma once
// What `range` and `sweep` print, in each of the output formats, written to an output as it is
// worked out: a sweep's points are never held, whatever their number. A sweep with a point that
// has no figures is a mistake (UsageError) before anything is written.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "cli/chart.h"
#include "cli/link.h"
#include "cli/output.h"
#include "cli/shown_units.h"
#include "cli/solve.h"
#include "cli/sweep.h"

namespace skaldor::cli {

// A row of a file of links that gives no link: the mistake's line, and for a mistake in one
// option its name, the value and the reason apart.
struct RowMistake {
  std::string message;  // "--power 0: must be more than 0 W"
  std::string option;   // "power"; empty when the mistake is not one option's
  std::string value;
  std::string reason;
};

// The results of a file of links, one row at a time, each written as it comes.
class BatchWriter {
 public:
  virtual ~BatchWriter() = default;
  // What comes before the first row, written once.
  virtual void header() {}
  virtual void result(std::size_t row, const Link& link, const LinkFigures& figures) = 0;
  virtual void mistake(std::size_t row, const RowMistake& mistake) = 0;
};

// A table for people, a line per row within 80 columns.
std::unique_ptr<BatchWriter> makeTextBatch(Output& out, const ShownUnits& units);
// A header line, then a record per row with the row's number first and an error column last.
std::unique_ptr<BatchWriter> makeCsvBatch(Output& out);
// JSON Lines: an object per row on a line of its own.
std::unique_ptr<BatchWriter> makeJsonBatch(Output& out);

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
