#include "cli/output_formats.h"

#include <vector>

#include "cli/reports.h"
#include "cli/suggestion.h"
#include "cli/usage_error.h"

namespace skaldor::cli {

const std::array<OutputFormat, 3> kOutputFormats = {{
    {"text", writeRangeText, writeSweepText, /*drawsChart=*/true, writeSolveText, makeTextBatch},
    {"csv",
     [](Output& out, const Link& link, const LinkFigures& figures, const ShownUnits&) {
       writeRangeCsv(out, link, figures);
     },
     [](Output& out, const Sweep& sweep, std::optional<ChartStyle>, const ShownUnits&) {
       writeSweepCsv(out, sweep);
     },
     /*drawsChart=*/false,
     [](Output& out, const Solve& solve, const ShownUnits&) { writeSolveCsv(out, solve); },
     [](Output& out, const ShownUnits&) { return makeCsvBatch(out); }},
    {"json",
     [](Output& out, const Link& link, const LinkFigures& figures, const ShownUnits&) {
       writeRangeJson(out, link, figures);
     },
     [](Output& out, const Sweep& sweep, std::optional<ChartStyle>, const ShownUnits&) {
       writeSweepJson(out, sweep);
     },
     /*drawsChart=*/false,
     [](Output& out, const Solve& solve, const ShownUnits&) { writeSolveJson(out, solve); },
     [](Output& out, const ShownUnits&) { return makeJsonBatch(out); }},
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
  throw UsageError(optionAndValue("format", name) + ": must be " + formatNames() +
                   didYouMean(name, names));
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
