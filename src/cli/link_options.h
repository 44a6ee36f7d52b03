#pragma once
// The link as options: one option for the frequency and for each of the screen's ten parameters.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace skaldor::cli {

struct LinkOption {
  std::string_view name;      // the option without its dashes, and the sweep's parameter name
  int number;                 // 0 for the frequency, else the parameter's number
  std::string_view unit;      // empty for the letter parameters
  std::string_view typeName;  // what the help shows as its value
  std::string_view help;
};

inline constexpr std::array<LinkOption, 11> kLinkOptions = {{
    {"frequency", 0, "MHz", "MHZ", "operating frequency in MHz, more than 0"},
    {"power", 1, "W", "W", "transmitter power out in watts, more than 0"},
    {"sensitivity", 2, "uV", "UV", "receiver sensitivity in microvolts, more than 0"},
    {"height1", 3, "ft", "FT", "antenna height of station 1 in feet, more than 0"},
    {"gain1", 4, "dB", "DB", "antenna gain of station 1 in dB"},
    {"loss1", 5, "dB", "DB", "coax loss of station 1 in dB (either sign)"},
    {"height2", 6, "ft", "FT", "antenna height of station 2 in feet, more than 0"},
    {"gain2", 7, "dB", "DB", "antenna gain of station 2 in dB"},
    {"loss2", 8, "dB", "DB", "coax loss of station 2 in dB (either sign)"},
    {"terrain", 9, "", "C|S|R", "terrain: City, Suburban or Rural (either case)"},
    {"surface", 10, "", "M|A|F", "surface: Mountains, Average or Flat (either case)"},
}};

inline const LinkOption& linkOption(int number) {
  return kLinkOptions[static_cast<std::size_t>(number)];
}
// The option of a sweepable parameter (frequency and parameters 1 to 8), by name.
std::optional<int> sweepableNumber(std::string_view name);
// "frequency, power, ... loss2" for messages and help.
std::string sweepableNames();

// The label of parameter 1 to 10 as its row on the screen shows it once answered: the prompt for
// 1 to 8, the short label for the letter parameters 9 and 10.
std::string_view rowLabel(int number);

// The texts given on the command line, by number; empty when an option was not given.
using LinkTexts = std::array<std::optional<std::string>, 11>;

}  // namespace skaldor::cli
