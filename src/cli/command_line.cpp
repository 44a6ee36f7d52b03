#include "cli/command_line.h"

#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/completion_script.h"
#include "cli/help_text.h"
#include "cli/output_formats.h"
#include "cli/shown_units.h"
#include "cli/wgs84_geodesic.h"
#include "link/kept_columns.h"
#include "link/link_options.h"
#include "link/reach_report.h"
#include "link/solve.h"
#include "link/sweep.h"
#include "link/usage_error.h"
#include "link/visible_text.h"
#include "model/link_margin.h"

namespace skaldor::cli {
namespace {

struct Settings {
  link::LinkTexts link;
  std::string format{outputFormats().front().name};
  std::string units{shownUnitsChoices().front().name};
  bool chart = false;
  std::optional<std::string> parameter;
  std::optional<std::string> from, to, step;
  std::optional<std::string> range;
  std::optional<std::string> input;
  link::ReachTexts reach;
  std::optional<std::string> keep;
};

// What the command's options set, each as its declaration says.
Settings settingsOf(const Arguments& arguments) {
  Settings settings;
  settings.parameter = arguments.positional;
  for (const OptionSpec& spec : arguments.command->options) {
    const std::string* value = arguments.value(spec.name);
    const std::optional<std::string> given =
        value ? std::optional<std::string>(*value) : std::nullopt;
    switch (spec.option) {
      case Option::kLink:
        settings.link[static_cast<std::size_t>(spec.number)] = given;
        break;
      case Option::kFrom:
        settings.from = given;
        break;
      case Option::kTo:
        settings.to = given;
        break;
      case Option::kStep:
        settings.step = given;
        break;
      case Option::kChart:
        settings.chart = arguments.hasFlag(spec.name);
        break;
      case Option::kRange:
        settings.range = given;
        break;
      case Option::kFormat:
        if (given) settings.format = *given;
        break;
      case Option::kUnits:
        if (given) settings.units = *given;
        break;
      case Option::kInput:
        settings.input = given;
        break;
      case Option::kDistance:
        settings.reach.distance = given;
        break;
      case Option::kSite:
        settings.reach.siteOptions[static_cast<std::size_t>(spec.number)] = given;
        break;
      case Option::kKeep:
        settings.keep = given;
        break;
    }
  }
  return settings;
}

// The command's own options that are required and the link's options but `skipped`: every one
// that is missing named at once, the command's first.
void checkRequired(
    std::initializer_list<std::pair<std::string_view, const std::optional<std::string>*>> own,
    const Settings& settings, int skipped) {
  std::vector<std::string> missing;
  for (const auto& [name, text] : own) {
    if (!*text) missing.emplace_back(name);
  }
  for (std::string& name : link::missingOptions(settings.link, skipped)) {
    missing.push_back(std::move(name));
  }
  if (!missing.empty()) throw link::UsageError(link::missingText(missing));
}

// What was probably meant, or else every parameter there is.
std::string parameterChoices(const std::string& parameter) {
  const std::string suggestion = link::sweepableSuggestion(parameter);
  return suggestion.empty() ? "; one of " + link::sweepableNames() : suggestion;
}

// Lines on standard error, the first after the program's name. Nothing more can be said when
// that fails too.
void tell(link::Output& err, const std::string& line, const std::string& more = {}) {
  try {
    err.write("skaldor: " + line + "\n" + more);
    err.flush();
  } catch (const link::OutputFailure&) {
  }
}

// The exit status of a link asked to reach a distance that every link, or none, reaches.
int reachStatus(const link::LinkFigures& figures) {
  return figures.margin ? link::reachStatus(*figures.margin) : 0;
}

// Returns the exit status.
int runRange(const Settings& settings, link::Output& out, link::Output& err) {
  const OutputFormat& format = formatNamed(settings.format);
  const ShownUnits& units = shownUnitsNamed(settings.units);
  if (settings.reach.distance && (settings.reach.siteOptions[0] || settings.reach.siteOptions[1])) {
    // A row's own distance column is checked against the sites with the header.
    link::readReach(settings.reach, wgs84Geodesic());
  }
  if (settings.input) {
    BatchReach reach{settings.reach, {}, &wgs84Geodesic()};
    if (settings.keep) reach.kept = link::keptNames(*settings.keep);
    return runBatch(
        *settings.input, settings.link, reach,
        [&](link::Output& results, const link::RowLayout& layout) {
          return format.batch(results, units, layout);
        },
        out, [&](const std::string& line) { tell(err, link::visibleText(line)); });
  }
  if (settings.keep) {
    throw link::UsageError(link::ValueMistake{std::string(link::kKeepOption), *settings.keep,
                                              "only with --input, whose columns it names"});
  }
  link::Link link = link::readLink(settings.link);
  link.reach = link::readReach(settings.reach, wgs84Geodesic());
  const link::LinkFigures figures = link::figuresOf(link);
  format.range(out, link, figures, units);
  return reachStatus(figures);
}

void runSweep(const Settings& settings, const OutputFacts& facts, link::Output& out) {
  if (!settings.parameter) {
    throw link::UsageError("sweep: the parameter to sweep is missing; one of " +
                           link::sweepableNames());
  }
  const std::string& parameter = *settings.parameter;
  const OutputFormat& format = sweepFormatNamed(settings.format, "sweep");
  const ShownUnits& units = shownUnitsNamed(settings.units);
  const std::optional<int> number = link::sweepableNumber(parameter);
  if (!number) {
    throw link::UsageError("sweep " + link::valueText(parameter) + ": not a parameter to sweep" +
                           parameterChoices(parameter));
  }
  if (const auto& fixed = settings.link[static_cast<std::size_t>(*number)]) {
    throw link::UsageError(
        link::ValueMistake{parameter, *fixed, "the sweep sets " + parameter + " itself"});
  }
  if (settings.chart && !format.drawsChart) {
    throw link::UsageError("--" + std::string(kChartOption) + ": only with --" +
                           std::string(kFormatOption) + " " + std::string(chartFormatName()));
  }
  checkRequired({{link::kFromOption, &settings.from},
                 {link::kToOption, &settings.to},
                 {link::kStepOption, &settings.step}},
                settings, *number);
  const link::SweepTexts bounds = {*settings.from, *settings.to, *settings.step};
  const link::Sweep sweep = link::runSweep(settings.link, *number, bounds);
  std::optional<ChartStyle> chart;
  if (format.drawsChart && (settings.chart || facts.terminal)) {
    chart = ChartStyle{facts.width, facts.utf8};
  }
  format.sweep(out, sweep, chart, units);
}

void runSolve(const Settings& settings, link::Output& out) {
  if (!settings.parameter) {
    throw link::UsageError("solve: the parameter to solve for is missing; one of " +
                           link::sweepableNames());
  }
  const std::string& parameter = *settings.parameter;
  const OutputFormat& format = sweepFormatNamed(settings.format, "solve");
  const ShownUnits& units = shownUnitsNamed(settings.units);
  const std::optional<int> number = link::sweepableNumber(parameter);
  if (!number) {
    throw link::UsageError("solve " + link::valueText(parameter) +
                           ": not a parameter to solve for" + parameterChoices(parameter));
  }
  if (const auto& fixed = settings.link[static_cast<std::size_t>(*number)]) {
    throw link::UsageError(
        link::ValueMistake{parameter, *fixed, "solve finds " + parameter + " itself"});
  }
  checkRequired({{link::kRangeOption, &settings.range}}, settings, *number);
  format.solve(out, link::runSolve(settings.link, *number, *settings.range), units);
}

// The one place a mistake is reported: what is wrong, then where to read what is right. The
// message quotes what was typed, which may hold control bytes: they are shown, never sent to the
// terminal.
int reportMistake(link::Output& err, const std::string& message, const CommandSpec* command) {
  std::string help = "skaldor ";
  if (command != nullptr) help += std::string(command->name) + " ";
  help += "--" + std::string(kHelpFlag.name);
  tell(err, link::visibleText(message), "Try '" + help + "'.\n");
  return kUsageStatus;
}

// A data format keeps the calculator's units whatever --units asks: said once, on standard error,
// so that metres asked for and not given are never a surprise. A mistake in the format or the
// units themselves is the run's to tell; the note follows the output.
void tellUnitsKept(const Settings& settings, link::Output& err) {
  for (const OutputFormat& format : outputFormats()) {
    if (format.name != settings.format || format.showsUnits) continue;
    for (const ShownUnits& units : shownUnitsChoices()) {
      if (units.name != settings.units || units.system == &kCalculatorUnits) continue;
      tell(err, "--" + std::string(kUnitsOption) + " " + settings.units +
                    " is for text output: " + settings.format + " keeps heights in " +
                    std::string(kCalculatorUnits[Quantity::kHeight].words) + " and the range in " +
                    std::string(kCalculatorUnits[Quantity::kDistance].words) +
                    ", with range_km beside");
    }
  }
}

void runCompletion(const std::optional<std::string>& shell, link::Output& out) {
  if (!shell) {
    throw link::UsageError("completion: the shell is missing; one of " + completionShellNames());
  }
  out.write(completionScript(*shell));
}

// What the command asked for: a run, the help or the version. Throws UsageError for a mistake
// found before anything is written, OutputFailure for a write that fails.
int answer(const Arguments& parsed, const OutputFacts& facts, link::Output& out,
           link::Output& err) {
  int status = 0;
  if (parsed.request == Arguments::Request::kVersion) {
    out.write(versionText());
  } else if (parsed.request == Arguments::Request::kHelp) {
    out.write(parsed.command ? commandHelp(*parsed.command) : programHelp());
  } else {
    const Settings settings = settingsOf(parsed);
    switch (parsed.command->command) {
      case Command::kRange:
        status = runRange(settings, out, err);
        break;
      case Command::kSweep:
        runSweep(settings, facts, out);
        break;
      case Command::kSolve:
        runSolve(settings, out);
        break;
      case Command::kCompletion:
        runCompletion(parsed.positional, out);
        break;
    }
    out.flush();
    tellUnitsKept(settings, err);
  }
  out.flush();
  return status;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, const OutputFacts& facts,
                   link::Output& out, link::Output& err) {
  const Arguments parsed = parseArguments(arguments);
  try {
    if (parsed.request == Arguments::Request::kRun && parsed.mistake) {
      throw link::UsageError(*parsed.mistake);
    }
    return answer(parsed, facts, out, err);
  } catch (const link::UsageError& error) {
    return reportMistake(err, error.message(), parsed.command);
  } catch (const link::NoBoundary& outcome) {
    tell(err, link::visibleText(outcome.what()));
    return outcome.status;
  } catch (const link::OutputFailure& failure) {
    tell(err, std::string("cannot write the output: ") + std::strerror(failure.error));
    return 1;
  }
}

}  // namespace skaldor::cli
