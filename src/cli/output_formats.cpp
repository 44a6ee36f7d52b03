#include "cli/output_formats.h"

#include <algorithm>
#include <vector>

#include "cli/report_text.h"
#include "cli/wgs84_geodesic.h"
#include "link/report_geojson.h"
#include "link/report_kml.h"
#include "link/report_csv.h"
#include "link/report_json.h"
#include "link/suggestion.h"
#include "link/usage_error.h"

namespace skaldor::cli {

const std::array<OutputFormat, 5> kOutputFormats = {{
    {"text", writeRangeText, writeSweepText, /*drawsChart=*/true, writeSolveText, makeTextBatch},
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
    {"geojson",
     [](link::Output& out, const link::Link& link, const link::LinkFigures& figures,
        const ShownUnits&) { link::writeRangeGeoJson(out, link, figures, wgs84Geodesic()); },
     nullptr, /*drawsChart=*/false, nullptr,
     [](link::Output& out, const ShownUnits&, const link::RowLayout& layout) {
       return link::makeGeoJsonBatch(out, layout, wgs84Geodesic());
     }},
    {"kml",
     [](link::Output& out, const link::Link& link, const link::LinkFigures& figures,
        const ShownUnits&) { link::writeRangeKml(out, link, figures, wgs84Geodesic()); },
     nullptr, /*drawsChart=*/false, nullptr,
     [](link::Output& out, const ShownUnits&, const link::RowLayout& layout) {
       return link::makeKmlBatch(out, layout, wgs84Geodesic());
     }},
}};

namespace {

// "text, csv or json", with `afterFirst` after the first name; the maps' formats too when asked.
std::string formatNames(std::string_view afterFirst = {}, bool withMaps = true) {
  std::vector<std::string_view> names;
  for (const OutputFormat& format : kOutputFormats) {
    if (withMaps || format.forSweepAndSolve()) names.push_back(format.name);
  }
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 < names.size() ? ", " : " or ";
    list += names[i];
    if (i == 0) list += afterFirst;
  }
  return list;
}

}  // namespace

namespace {

// The format of that name among those a command writes. Throws UsageError naming them.
const OutputFormat& formatAmong(std::string_view name, bool withMaps) {
  std::vector<std::string_view> names;
  for (const OutputFormat& format : kOutputFormats) {
    if (!withMaps && !format.forSweepAndSolve()) continue;
    if (format.name == name) return format;
    names.push_back(format.name);
  }
  throw link::UsageError(link::optionAndValue("format", name) + ": must be " +
                         formatNames({}, withMaps) + link::didYouMean(name, names));
}

}  // namespace

const OutputFormat& formatNamed(std::string_view name) {
  return formatAmong(name, true);
}

const OutputFormat& sweepFormatNamed(std::string_view name, std::string_view command) {
  const auto* format = std::find_if(kOutputFormats.begin(), kOutputFormats.end(),
                                    [&](const OutputFormat& f) { return f.name == name; });
  if (format != kOutputFormats.end() && !format->forSweepAndSolve()) {
    throw link::UsageError(link::optionAndValue("format", name) + ": a map of range's links; " +
                           std::string(command) + " writes " + formatNames({}, false));
  }
  return formatAmong(name, false);
}

std::string_view chartFormatName() {
  for (const OutputFormat& format : kOutputFormats) {
    if (format.drawsChart) return format.name;
  }
  return {};
}

std::string formatHelp(bool withMaps) {
  return formatNames(" (the default)", withMaps);
}

}  // namespace skaldor::cli
