#include "cli/output_formats.h"

#include "cli/reports.h"
#include "cli/usage_error.h"

namespace skaldor::cli {

const std::array<OutputFormat, 3> kOutputFormats = {{
    {"text", writeRangeText, writeSweepText, /*drawsChart=*/true},
    {"csv", writeRangeCsv,
     [](Output& out, const Sweep& sweep, std::optional<ChartStyle>) { writeSweepCsv(out, sweep); },
     /*drawsChart=*/false},
    {"json", writeRangeJson,
     [](Output& out, const Sweep& sweep, std::optional<ChartStyle>) { writeSweepJson(out, sweep); },
     /*drawsChart=*/false},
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
  throw UsageError("--format " + std::string(name) + ": must be " + formatNames());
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
