/*
 * Holds one table row for each output format and answers every question about formats from it:
 * lookup by name, the choices a command offers, the help and the chart's format. A row whose sweep
 * writer is null is a map's format, which range accepts and sweep and solve refuse. Lookups that
 * fail throw a UsageError listing the names that the command does take.
 */
#include "cli/output_formats.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cli/report_text.h"
#include "cli/wgs84_geodesic.h"
#include "link/report_csv.h"
#include "link/report_geojson.h"
#include "link/report_json.h"
#include "link/report_kml.h"
#include "link/suggestion.h"
#include "link/usage_error.h"
#include "link/word_list.h"

namespace skaldor::cli {
namespace {

// The order of rows matters: the first is marked as the default in the help, and names are listed
// in this order. The lambdas give writers that need no units or chart the signature the table
// calls for. Where sweep and solve are nullptr, callers must not call them, so those commands pick
// their row through sweepFormatNamed.
const auto kOutputFormats = std::to_array<OutputFormat>({
    {"text", writeRangeText, writeSweepText, /*drawsChart=*/true, writeSolveText, makeTextBatch,
     /*showsUnits=*/true},
    {"csv",
     [](link::Output& out, const link::Link& link, const link::LinkFigures& figures,
        const ShownUnits&) { link::writeRangeCsv(out, link, figures); },
     [](link::Output& out, const link::Sweep& sweep, std::optional<ChartStyle>, const ShownUnits&) {
       link::writeSweepCsv(out, sweep);
     },
     /*drawsChart=*/false,
     [](link::Output& out, const link::Solve& solve, const ShownUnits&) {
       link::writeSolveCsv(out, solve);
     },
     [](link::Output& out, const ShownUnits&, const link::RowLayout& layout) {
       return link::makeCsvBatch(out, layout);
     }},
    {"json",
     [](link::Output& out, const link::Link& link, const link::LinkFigures& figures,
        const ShownUnits&) { link::writeRangeJson(out, link, figures); },
     [](link::Output& out, const link::Sweep& sweep, std::optional<ChartStyle>, const ShownUnits&) {
       link::writeSweepJson(out, sweep);
     },
     /*drawsChart=*/false,
     [](link::Output& out, const link::Solve& solve, const ShownUnits&) {
       link::writeSolveJson(out, solve);
     },
     [](link::Output& out, const ShownUnits&, const link::RowLayout& layout) {
       return link::makeJsonBatch(out, layout);
     }},
    {link::kGeoJsonFormat,
     [](link::Output& out, const link::Link& link, const link::LinkFigures& figures,
        const ShownUnits&) { link::writeRangeGeoJson(out, link, figures, wgs84Geodesic()); },
     nullptr, /*drawsChart=*/false, nullptr,
     [](link::Output& out, const ShownUnits&, const link::RowLayout& layout) {
       return link::makeGeoJsonBatch(out, layout, wgs84Geodesic());
     }},
    {link::kKmlFormat,
     [](link::Output& out, const link::Link& link, const link::LinkFigures& figures,
        const ShownUnits&) { link::writeRangeKml(out, link, figures, wgs84Geodesic()); },
     nullptr, /*drawsChart=*/false, nullptr,
     [](link::Output& out, const ShownUnits&, const link::RowLayout& layout) {
       return link::makeKmlBatch(out, layout, wgs84Geodesic());
     }},
});

}  // namespace

std::span<const OutputFormat> outputFormats() {
  // The table lives as long as the program, so this span and the row references returned below
  // stay valid.
  return kOutputFormats;
}

namespace {

// The format of that name among those a command writes. Throws UsageError naming them.
const OutputFormat& formatAmong(std::string_view name, bool withMaps) {
  // With withMaps false a map's name matches no row and ends in the error below, just as an
  // unknown name does.
  for (const OutputFormat& format : kOutputFormats) {
    if ((withMaps || format.forSweepAndSolve()) && format.name == name) return format;
  }
  // The same filter builds the list, so neither the message nor the suggestion is given a format
  // that the command would refuse.
  const std::vector<std::string_view> names = formatChoices(withMaps);
  throw link::UsageError(
      link::ValueMistake{std::string(kFormatOption), std::string(name),
                         "must be " + link::listed(names) + link::didYouMean(name, names)});
}

}  // namespace

const OutputFormat& formatNamed(std::string_view name) {
  return formatAmong(name, true);
}

const OutputFormat& sweepFormatNamed(std::string_view name, std::string_view command) {
  // Searches all rows, maps included, so that a real format used with the wrong command gets its
  // own explanation. Any other name, known or not, goes on to formatAmong, which returns the row
  // or throws the general message.
  const auto* format = std::find_if(kOutputFormats.begin(), kOutputFormats.end(),
                                    [&](const OutputFormat& f) { return f.name == name; });
  if (format != kOutputFormats.end() && !format->forSweepAndSolve()) {
    throw link::UsageError(link::ValueMistake{std::string(kFormatOption), std::string(name),
                                              "a map of range's links; " + std::string(command) +
                                                  " writes " + link::listed(formatChoices(false))});
  }
  return formatAmong(name, false);
}

std::string_view chartFormatName() {
  for (const OutputFormat& format : kOutputFormats) {
    if (format.drawsChart) return format.name;
  }
  // Reached only if no row draws a chart; callers would then get an empty name.
  return {};
}

std::vector<std::string_view> formatChoices(bool withMaps) {
  std::vector<std::string_view> names;
  names.reserve(kOutputFormats.size());
  for (const OutputFormat& format : kOutputFormats) {
    if (withMaps || format.forSweepAndSolve()) names.push_back(format.name);
  }
  return names;
}

std::string formatHelp(bool withMaps) {
  // The default marked after its name.
  const std::vector<std::string_view> choices = formatChoices(withMaps);
  // The text row is offered with or without maps, so front() always has an element. Owned strings
  // are needed because the marked name is built here; the views made from them last until the list
  // has been joined.
  std::vector<std::string> names(1, std::string(choices.front()) + " (the default)");
  names.insert(names.end(), choices.begin() + 1, choices.end());
  return link::listed(std::vector<std::string_view>(names.begin(), names.end()));
}

}  // namespace skaldor::cli
