#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/link_options.h"
#include "cli/output_formats.h"
#include "cli/reports.h"
#include "cli/sweep.h"
#include "cli/usage_error.h"

namespace skaldor::cli {
namespace {

#ifndef SKALDOR_VERSION
#define SKALDOR_VERSION "unknown"
#endif

// Broken where a shell takes a backslash and a line end as a blank, so that it fits 80 columns.
constexpr std::string_view kExampleLink =
    "--frequency 146 --power 25 --sensitivity 0.3 --height1 50 \\\n"
    "      --gain1 3 --loss1 2 --height2 20 --gain2 0 --loss2 1 --terrain S \\\n"
    "      --surface A";

constexpr std::string_view kNumbers =
    "Numbers are read as answers on the screen are: 1E3 is 1000, &H10 is 16, 5% is 5.";

std::string programHelp() {
  return "skaldor works out the range in miles of a two-station FM radio link from its\n"
         "frequency, power, receiver sensitivity, antenna heights, gains, coax losses and\n"
         "terrain.\n\n"
         "Three ways to use it:\n"
         "  skaldor          the interactive 80x25 calculator screen (no arguments)\n"
         "  skaldor range    one link given as options: its gains, system gain and range\n"
         "  skaldor sweep    the range as one parameter runs over a span, with a chart\n";
}

std::string programFooter() {
  return "Examples:\n"
         "  skaldor\n"
         "  skaldor range " +
         std::string(kExampleLink) +
         "\n"
         "  skaldor sweep height2 --from 10 --to 100 --step 10 --frequency 146 \\\n"
         "      --power 25 --sensitivity 0.3 --height1 50 --gain1 3 --loss1 2 --gain2 0 \\\n"
         "      --loss2 1 --terrain S --surface A\n\n"
         "skaldor range --help and skaldor sweep --help list their options.";
}

struct Settings {
  LinkTexts link;
  std::string format{kOutputFormats.front().name};
  bool chart = false;
  std::string parameter;
  std::optional<std::string> from, to, step;
};

void addLinkOptions(CLI::App& command, Settings& settings) {
  for (const LinkOption& option : kLinkOptions) {
    auto& text = settings.link[static_cast<std::size_t>(option.number)];
    command.add_option("--" + std::string(option.name), text, std::string(option.help))
        ->type_name(typeName(option.number));
  }
  command.add_option("--format", settings.format, formatHelp())->type_name("FORMAT");
}

std::string required(const std::optional<std::string>& text, std::string_view option) {
  if (!text) throw UsageError("--" + std::string(option) + ": required option missing");
  return *text;
}

std::string runRange(const Settings& settings) {
  const OutputFormat& format = formatNamed(settings.format);
  const Link link = readLink(settings.link);
  const LinkFigures figures = figuresOf(link, [&](int n) { return optionSubject(link, n); });
  return format.range(link, figures);
}

std::string runSweep(const Settings& settings, const OutputFacts& facts) {
  const OutputFormat& format = formatNamed(settings.format);
  const std::optional<int> number = sweepableNumber(settings.parameter);
  if (!number) {
    throw UsageError("sweep " + settings.parameter + ": not a parameter to sweep; one of " +
                     sweepableNames());
  }
  if (const auto& given = settings.link[static_cast<std::size_t>(*number)]) {
    throw UsageError("--" + settings.parameter + " " + *given + ": the sweep sets " +
                     settings.parameter + " itself");
  }
  if (settings.chart && !format.drawsChart) {
    throw UsageError("--chart: only with --format " + std::string(chartFormatName()));
  }
  const SweepTexts bounds = {required(settings.from, "from"), required(settings.to, "to"),
                             required(settings.step, "step")};
  const Sweep sweep = cli::runSweep(settings.link, *number, bounds);
  std::string out = format.sweep(sweep);
  if (format.drawsChart && (settings.chart || facts.terminal)) {
    out += "\n" + sweepChart(sweep, {facts.width, facts.utf8});
  }
  return out;
}

// CLI11's own messages, made into the program's one line.
std::string parseFailure(const CLI::ParseError& error, const CLI::App& app) {
  std::vector<std::string> extras = app.remaining();
  for (const CLI::App* command : app.get_subcommands()) {
    const std::vector<std::string> more = command->remaining();
    extras.insert(extras.end(), more.begin(), more.end());
  }
  // An argument nobody took is the mistake, whatever CLI11 found missing after it.
  if (!extras.empty()) {
    const std::string& first = extras.front();
    return first + (first.rfind('-', 0) == 0 ? ": unknown option" : ": unexpected argument");
  }
  std::string message = error.what();
  std::replace(message.begin(), message.end(), '\n', ' ');
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    const std::size_t colon = message.find(':');
    if (colon != std::string::npos && message.find("missing") != std::string::npos) {
      return message.substr(0, colon) + ": needs a value";
    }
  }
  return message;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, const OutputFacts& facts,
                   std::ostream& out, std::ostream& err) {
  Settings settings;
  CLI::App app(programHelp(), "skaldor");
  app.footer(programFooter());
  app.get_formatter()->column_width(24);  // room for the descriptions within 80 columns
  app.set_version_flag("-V,--version", std::string("skaldor ") + SKALDOR_VERSION,
                       "Print the program's name and version and exit");
  app.require_subcommand(1);

  CLI::App* range = app.add_subcommand("range", "One link's gains, system gain and range");
  range->footer(std::string(kNumbers) + "\n\nExample:\n  skaldor range " +
                std::string(kExampleLink));
  addLinkOptions(*range, settings);

  CLI::App* sweep =
      app.add_subcommand("sweep", "The range as one parameter runs from --from to --to");
  sweep->add_option("PARAMETER", settings.parameter, "the parameter to sweep: " + sweepableNames())
      ->required();
  sweep->add_option("--from", settings.from, "the first value")->type_name("A");
  sweep->add_option("--to", settings.to, "the last value, when a step lands on it")->type_name("B");
  sweep
      ->add_option("--step", settings.step,
                   "the step, not 0, from A towards B; at most "
                   "100000 points")
      ->type_name("S");
  sweep->add_flag("--chart", settings.chart, "a chart under the table (text on a terminal has it)");
  addLinkOptions(*sweep, settings);
  sweep->footer(std::string(kNumbers) +
                "\nThe k-th value is the float nearest to A + k x S in decimal.\n"
                "Every link option but the swept one is required.\n\nExample:\n"
                "  skaldor sweep height2 --from 10 --to 100 --step 10 --frequency 146 \\\n"
                "      --power 25 --sensitivity 0.3 --height1 50 --gain1 3 --loss1 2 --gain2 0 "
                "\\\n      --loss2 1 --terrain S --surface A --chart");

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error, out, err);
    err << "skaldor: " << parseFailure(error, app) << "\n";
    return kUsageStatus;
  }

  try {
    const std::string text = range->parsed() ? runRange(settings) : runSweep(settings, facts);
    out << text << std::flush;
  } catch (const UsageError& error) {
    err << "skaldor: " << error.what() << "\n";
    return kUsageStatus;
  }
  return out ? 0 : 1;
}

}  // namespace skaldor::cli
