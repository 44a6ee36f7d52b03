#pragma once
// What `range` and `sweep` print, in each of the output formats.

#include <string>

#include "cli/chart.h"
#include "cli/link.h"
#include "cli/sweep.h"

namespace skaldor::cli {

// Aligned for people, in the screen's layout and figures.
std::string rangeText(const Link& link, const LinkFigures& figures);
std::string sweepText(const Sweep& sweep);
// Range against the swept parameter.
std::string sweepChart(const Sweep& sweep, ChartStyle style);

// One header line and one record per result, CRLF line ends, fields quoted as RFC 4180 asks.
std::string rangeCsv(const Link& link, const LinkFigures& figures);
std::string sweepCsv(const Sweep& sweep);

// One JSON object.
std::string rangeJson(const Link& link, const LinkFigures& figures);
std::string sweepJson(const Sweep& sweep);

}  // namespace skaldor::cli
