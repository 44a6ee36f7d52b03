#include "cli/command_line.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/completion_script.h"
#include "cli/help_text.h"
#include "cli/link_options.h"
#include "cli/output_formats.h"
#include "cli/reports.h"
#include "cli/shown_units.h"
#include "cli/solve.h"
#include "cli/sweep.h"
#include "cli/usage_error.h"
#include "cli/visible_text.h"

namespace skaldor::cli {
namespace {

struct Settings {
  LinkTexts link;
  std::string format{kOutputFormats.front().name};
  std::string units{kShownUnits.front().name};
  bool chart = false;
  std::optional<std::string> parameter;
  std::optional<std::string> from, to, step;
  std::optional<std::string> range;
  std::optional<std::string> input;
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
  if (const std::string* units = arguments.value("units")) settings.units = *units;
  settings.chart = arguments.hasFlag("chart");
  settings.parameter = arguments.positional;
  settings.from = given(arguments, "from");
  settings.to = given(arguments, "to");
  settings.step = given(arguments, "step");
  settings.range = given(arguments, "range");
  settings.input = given(arguments, "input");
  return settings;
}

std::string required(const std::optional<std::string>& text, std::string_view option) {
  if (!text) throw UsageError("--" + std::string(option) + ": required option missing");
  return *text;
}

// What was probably meant, or else every parameter there is.
std::string parameterChoices(const std::string& parameter) {
  const std::string suggestion = sweepableSuggestion(parameter);
  return suggestion.empty() ? "; one of " + sweepableNames() : suggestion;
}

// Lines on standard error, the first after the program's name. Nothing more can be said when
// that fails too.
void tell(Output& err, const std::string& line, const std::string& more = {}) {
  try {
    err.write("skaldor: " + line + "\n" + more);
    err.flush();
  } catch (const OutputFailure&) {
  }
}

// Returns the exit status.
int runRange(const Settings& settings, Output& out, Output& err) {
  const OutputFormat& format = formatNamed(settings.format);
  const ShownUnits& units = shownUnitsNamed(settings.units);
  if (settings.input) {
    return runBatch(
        *settings.input, settings.link,
        [&](Output& results) { return format.batch(results, units); }, out,
        [&](const std::string& line) { tell(err, visibleText(line)); });
  }
  const Link link = readLink(settings.link);
  const LinkFigures figures = figuresOf(link, [&](int n) { return optionSubject(link, n); });
  format.range(out, link, figures, units);
  return 0;
}

void runSweep(const Settings& settings, const OutputFacts& facts, Output& out) {
  if (!settings.parameter) {
    throw UsageError("sweep: the parameter to sweep is missing; one of " + sweepableNames());
  }
  const std::string& parameter = *settings.parameter;
  const OutputFormat& format = formatNamed(settings.format);
  const ShownUnits& units = shownUnitsNamed(settings.units);
  const std::optional<int> number = sweepableNumber(parameter);
  if (!number) {
    throw UsageError("sweep " + parameter + ": not a parameter to sweep" +
                     parameterChoices(parameter));
  }
  if (const auto& fixed = settings.link[static_cast<std::size_t>(*number)]) {
    throw UsageError(optionAndValue(parameter, *fixed) + ": the sweep sets " + parameter +
                     " itself");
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
  format.sweep(out, sweep, chart, units);
}

void runSolve(const Settings& settings, Output& out) {
  if (!settings.parameter) {
    throw UsageError("solve: the parameter to solve for is missing; one of " + sweepableNames());
  }
  const std::string& parameter = *settings.parameter;
  const OutputFormat& format = formatNamed(settings.format);
  const ShownUnits& units = shownUnitsNamed(settings.units);
  const std::optional<int> number = sweepableNumber(parameter);
  if (!number) {
    throw UsageError("solve " + parameter + ": not a parameter to solve for" +
                     parameterChoices(parameter));
  }
  if (const auto& fixed = settings.link[static_cast<std::size_t>(*number)]) {
    throw UsageError(optionAndValue(parameter, *fixed) + ": solve finds " + parameter + " itself");
  }
  format.solve(out, cli::runSolve(settings.link, *number, required(settings.range, "range")),
               units);
}

// The one place a mistake is reported: what is wrong, then where to read what is right. The
// message quotes what was typed, which may hold control bytes: they are shown, never sent to the
// terminal.
int reportMistake(Output& err, const std::string& message, const CommandSpec* command) {
  const std::string help =
      command == nullptr ? "skaldor --help" : "skaldor " + std::string(command->name) + " --help";
  tell(err, visibleText(message), "Try '" + help + "'.\n");
  return kUsageStatus;
}

// What the command asked for: a run, the help or the version. Throws UsageError for a mistake
// found before anything is written, OutputFailure for a write that fails.
int answer(const Arguments& parsed, const OutputFacts& facts, Output& out, Output& err) {
  int status = 0;
  if (parsed.request == Arguments::Request::kVersion) {
    out.write(versionText());
  } else if (parsed.request == Arguments::Request::kHelp) {
    out.write(parsed.command ? commandHelp(*parsed.command) : programHelp());
  } else if (parsed.command == &completionCommand()) {
    if (!parsed.positional) {
      throw UsageError("completion: the shell is missing; one of " + completionShellNames());
    }
    out.write(completionScript(*parsed.positional));
  } else {
    const Settings settings = settingsOf(parsed);
    if (parsed.command->name == "range") {
      status = runRange(settings, out, err);
    } else if (parsed.command->name == "solve") {
      runSolve(settings, out);
    } else {
      runSweep(settings, facts, out);
    }
  }
  out.flush();
  return status;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, const OutputFacts& facts, Output& out,
                   Output& err) {
  const Arguments parsed = parseArguments(arguments);
  try {
    if (parsed.request == Arguments::Request::kRun && parsed.mistake) {
      throw UsageError(*parsed.mistake);
    }
    return answer(parsed, facts, out, err);
  } catch (const UsageError& error) {
    return reportMistake(err, error.what(), parsed.command);
  } catch (const NoBoundary& outcome) {
    tell(err, visibleText(outcome.what()));
    return outcome.status;
  } catch (const OutputFailure& failure) {
    tell(err, std::string("cannot write the output: ") + std::strerror(failure.error));
    return 1;
  }
}

}  // namespace skaldor::cli
