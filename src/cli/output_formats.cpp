#include "cli/output_formats.h"

#include <vector>

#include "cli/report_text.h"
#include "link/report_csv.h"
#include "link/report_json.h"
#include "link/suggestion.h"
#include "link/usage_error.h"

namespace skaldor::cli {

const std::array<OutputFormat, 3> kOutputFormats = {{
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
     [](link::Output& out, const ShownUnits&) { return link::makeCsvBatch(out); }},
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
     [](link::Output& out, const ShownUnits&) { return link::makeJsonBatch(out); }},
}};

namespace {

// "text, csv or json", with `afterFirst` after the first name.
std::string formatNames(std::string_view afterFirst = {}) {
  std::string names;
  for (std::size_t i = 0; i < kOutputFormats.size(); ++i) {
    if (i > 0) names += i + 1 < kOutputFormats.size() ? ", " : " or ";
    names += kOutputFormats[i].name;
    if (i == 0) names += afterFirst;
  }
  return names;
}

}  // namespace

const OutputFormat& formatNamed(std::string_view name) {
  for (const OutputFormat& format : kOutputFormats) {
    if (format.name == name) return format;
  }
  std::vector<std::string_view> names;
  names.reserve(kOutputFormats.size());
  for (const OutputFormat& format : kOutputFormats) names.push_back(format.name);
  throw link::UsageError(link::ValueMistake{
      "format", std::string(name), "must be " + formatNames() + link::didYouMean(name, names)});
}

std::string_view chartFormatName() {
  for (const OutputFormat& format : kOutputFormats) {
    if (format.drawsChart) return format.name;
  }
  return {};
}

std::string formatHelp() {
  return formatNames(" (the default)");
}

}  // namespace skaldor::cli
