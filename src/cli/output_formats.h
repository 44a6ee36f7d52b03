#pragma once
// The output formats of `range`, `sweep` and `solve`, one row each. The option parser, its help
// and the completions take the formats from here.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/chart.h"
#include "cli/shown_units.h"
#include "link/batch_writer.h"
#include "link/link.h"
#include "link/output.h"
#include "link/solve.h"
#include "link/sweep.h"

namespace skaldor::cli {

// The option that names the format.
inline constexpr std::string_view kFormatOption = "format";

struct OutputFormat {
  std::string_view name;  // as --format takes it
  // `units` are those of text for people; data formats carry the calculator's and kilometres.
  void (*range)(link::Output& out, const link::Link& link, const link::LinkFigures& figures,
                const ShownUnits& units);
  // `chart` is set when a chart is asked for and the format draws one. nullptr, as `solve`, for
  // a map's format, which has a link's places to draw and nothing else.
  void (*sweep)(link::Output& out, const link::Sweep& sweep, std::optional<ChartStyle> chart,
                const ShownUnits& units);
  bool drawsChart;  // a sweep's chart may follow the table
  void (*solve)(link::Output& out, const link::Solve& solve, const ShownUnits& units);
  // The writer of a file of links' results, each row with what `layout` adds.
  std::unique_ptr<link::BatchWriter> (*batch)(link::Output& out, const ShownUnits& units,
                                              const link::RowLayout& layout);
  // Text for people, shown in the units asked for; a data format keeps its own.
  bool showsUnits = false;

  bool forSweepAndSolve() const { return sweep != nullptr; }
};

// Every format; the first is the default.
std::span<const OutputFormat> outputFormats();

// The format of that name. Throws UsageError naming the formats there are.
const OutputFormat& formatNamed(std::string_view name);
// The same for `sweep` and `solve` (`command`), which have no map to draw. Throws UsageError.
const OutputFormat& sweepFormatNamed(std::string_view name, std::string_view command);
// The name of the format that draws the chart.
std::string_view chartFormatName();
// The names --format takes: range's with the maps' formats.
std::vector<std::string_view> formatChoices(bool withMaps = false);
// The help of --format: "text (the default), csv or json", and for range "text (the default),
// csv, json, geojson or kml".
std::string formatHelp(bool withMaps = false);

}  // namespace skaldor::cli
