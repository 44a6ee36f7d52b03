#include "cli/command_line.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/link_options.h"
#include "cli/output_formats.h"
#include "cli/reports.h"
#include "cli/sweep.h"
#include "cli/usage_error.h"
#include "cli/visible_text.h"

namespace skaldor::cli {
namespace {

struct Settings {
  LinkTexts link;
  std::string format{kOutputFormats.front().name};
  bool chart = false;
  std::optional<std::string> parameter;
  std::optional<std::string> from, to, step;
};

std::optional<std::string> given(const Arguments& arguments, std::string_view name) {
  const std::string* value = arguments.value(name);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

Settings settingsOf(const Arguments& arguments) {
  Settings settings;
  for (const LinkOption& option : kLinkOptions) {
    settings.link[static_cast<std::size_t>(option.number)] = given(arguments, option.name);
  }
  if (const std::string* format = arguments.value("format")) settings.format = *format;
  settings.chart = arguments.hasFlag("chart");
  settings.parameter = arguments.positional;
  settings.from = given(arguments, "from");
  settings.to = given(arguments, "to");
  settings.step = given(arguments, "step");
  return settings;
}

std::string required(const std::optional<std::string>& text, std::string_view option) {
  if (!text) throw UsageError("--" + std::string(option) + ": required option missing");
  return *text;
}

void runRange(const Settings& settings, Output& out) {
  const OutputFormat& format = formatNamed(settings.format);
  const Link link = readLink(settings.link);
  const LinkFigures figures = figuresOf(link, [&](int n) { return optionSubject(link, n); });
  format.range(out, link, figures);
}

void runSweep(const Settings& settings, const OutputFacts& facts, Output& out) {
  if (!settings.parameter) {
    throw UsageError("sweep: the parameter to sweep is missing; one of " + sweepableNames());
  }
  const std::string& parameter = *settings.parameter;
  const OutputFormat& format = formatNamed(settings.format);
  const std::optional<int> number = sweepableNumber(parameter);
  if (!number) {
    throw UsageError("sweep " + parameter + ": not a parameter to sweep; one of " +
                     sweepableNames());
  }
  if (const auto& fixed = settings.link[static_cast<std::size_t>(*number)]) {
    throw UsageError("--" + parameter + " " + *fixed + ": the sweep sets " + parameter + " itself");
  }
  if (settings.chart && !format.drawsChart) {
    throw UsageError("--chart: only with --format " + std::string(chartFormatName()));
  }
  const SweepTexts bounds = {required(settings.from, "from"), required(settings.to, "to"),
                             required(settings.step, "step")};
  const Sweep sweep = cli::runSweep(settings.link, *number, bounds);
  std::optional<ChartStyle> chart;
  if (format.drawsChart && (settings.chart || facts.terminal)) {
    chart = ChartStyle{facts.width, facts.utf8};
  }
  format.sweep(out, sweep, chart);
}

// A line on standard error. Nothing more can be said when that fails too.
void tell(Output& err, const std::string& line) {
  try {
    err.write("skaldor: " + line + "\n");
    err.flush();
  } catch (const OutputFailure&) {
  }
}

// The one place a mistake is reported. The message quotes what was typed, which may hold
// control bytes: they are shown, never sent to the terminal.
int reportMistake(Output& err, const std::string& message) {
  tell(err, visibleText(message));
  return kUsageStatus;
}

// What the command asked for: a run, the help or the version. Throws UsageError for a mistake
// found before anything is written, OutputFailure for a write that fails.
void answer(const Arguments& parsed, const OutputFacts& facts, Output& out) {
  if (parsed.request == Arguments::Request::kVersion) {
    out.write(versionText());
  } else if (parsed.request == Arguments::Request::kHelp) {
    out.write(parsed.command ? commandHelp(*parsed.command) : programHelp());
  } else {
    const Settings settings = settingsOf(parsed);
    if (parsed.command->name == "range") {
      runRange(settings, out);
    } else {
      runSweep(settings, facts, out);
    }
  }
  out.flush();
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, const OutputFacts& facts, Output& out,
                   Output& err) {
  const Arguments parsed = parseArguments(arguments);
  try {
    if (parsed.request == Arguments::Request::kRun && parsed.mistake) {
      throw UsageError(*parsed.mistake);
    }
    answer(parsed, facts, out);
  } catch (const UsageError& error) {
    return reportMistake(err, error.what());
  } catch (const OutputFailure& failure) {
    tell(err, std::string("cannot write the output: ") + std::strerror(failure.error));
    return 1;
  }
  return 0;
}

}  // namespace skaldor::cli
