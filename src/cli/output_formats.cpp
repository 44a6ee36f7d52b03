#include "cli/output_formats.h"

#include <array>

#include "cli/report_text.h"
#include "link/report_csv.h"
#include "link/report_json.h"
#include "link/suggestion.h"
#include "link/usage_error.h"
#include "link/word_list.h"

namespace skaldor::cli {
namespace {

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
});

}  // namespace

std::span<const OutputFormat> outputFormats() {
  return kOutputFormats;
}

const OutputFormat& formatNamed(std::string_view name) {
  for (const OutputFormat& format : kOutputFormats) {
    if (format.name == name) return format;
  }
  const std::vector<std::string_view> names = formatChoices();
  throw link::UsageError(
      link::ValueMistake{std::string(kFormatOption), std::string(name),
                         "must be " + link::listed(names) + link::didYouMean(name, names)});
}

std::string_view chartFormatName() {
  for (const OutputFormat& format : kOutputFormats) {
    if (format.drawsChart) return format.name;
  }
  return {};
}

std::vector<std::string_view> formatChoices() {
  std::vector<std::string_view> names;
  names.reserve(kOutputFormats.size());
  for (const OutputFormat& format : kOutputFormats) names.push_back(format.name);
  return names;
}

std::string formatHelp() {
  // The default marked after its name.
  std::vector<std::string> names(1, std::string(kOutputFormats.front().name) + " (the default)");
  for (const OutputFormat& format : std::span(kOutputFormats).subspan(1)) {
    names.emplace_back(format.name);
  }
  return link::listed(std::vector<std::string_view>(names.begin(), names.end()));
}

}  // namespace skaldor::cli
