#pragma once
// The output formats of `range` and `sweep`, one row each. The option parser, its help and the
// bash completion all take the formats from here: the completion reads them from the help line
// of --format, which formatHelp() writes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cli/chart.h"
#include "cli/link.h"
#include "cli/output.h"
#include "cli/sweep.h"

namespace skaldor::cli {

struct OutputFormat {
  std::string_view name;  // as --format takes it
  void (*range)(Output& out, const Link& link, const LinkFigures& figures);
  // `chart` is set when a chart is asked for and the format draws one.
  void (*sweep)(Output& out, const Sweep& sweep, std::optional<ChartStyle> chart);
  bool drawsChart;  // a sweep's chart may follow the table
};

// The first is the default.
extern const std::array<OutputFormat, 3> kOutputFormats;

// The format of that name. Throws UsageError naming the formats there are.
const OutputFormat& formatNamed(std::string_view name);
// The name of the format that draws the chart.
std::string_view chartFormatName();
// The help of --format: "text (the default), csv or json".
std::string formatHelp();

}  // namespace skaldor::cli
