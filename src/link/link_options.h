#pragma once
// The link as options: one option for the frequency and for each of the screen's parameters.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/link_parameters.h"
#include "model/units.h"

namespace skaldor::link {

struct LinkOption {
  std::string_view name;  // the option without its dashes, and the sweep's parameter name
  int number;             // 0 for the frequency, else the parameter's number
  std::string_view help;
};

// Slot 0 is the frequency, slot i parameter i.
inline constexpr std::size_t kLinkOptionCount = kParameterCount + 1;

inline constexpr std::array<LinkOption, kLinkOptionCount> kLinkOptions = {{
    {"frequency", 0, "operating frequency in MHz, more than 0"},
    {"power", 1, "transmitter power out in watts, more than 0"},
    {"sensitivity", 2, "receiver sensitivity in microvolts, more than 0"},
    {"height1", 3, "antenna height of station 1 in feet, more than 0"},
    {"gain1", 4, "antenna gain of station 1 in dB"},
    {"loss1", 5, "coax loss of station 1 in dB (either sign)"},
    {"height2", 6, "antenna height of station 2 in feet, more than 0"},
    {"gain2", 7, "antenna gain of station 2 in dB"},
    {"loss2", 8, "coax loss of station 2 in dB (either sign)"},
    {"terrain", 9, "terrain: City, Suburban or Rural (either case)"},
    {"surface", 10, "surface: Mountains, Average or Flat (either case)"},
}};

inline const LinkOption& linkOption(int number) {
  return kLinkOptions[static_cast<std::size_t>(number)];
}
// The option of a sweepable parameter (frequency and the number parameters), by name.
std::optional<int> sweepableNumber(std::string_view name);
// "frequency, power, ... loss2" for messages and help.
std::string sweepableNames();
// "; did you mean 'power'?" for a name near one of them, or empty.
std::string sweepableSuggestion(std::string_view name);

// What the frequency (0) or a number parameter's value measures.
Quantity quantityOf(int number);
// The unit of the frequency (0) or of a number parameter's value: "MHz", "W". Empty for the
// letter parameters.
std::string_view unitSymbol(int number, const UnitSystem& units = kCalculatorUnits);
// What the help shows as an option's value: its unit in capitals ("FT"), or its letters ("C|S|R").
std::string typeName(int number, const UnitSystem& units = kCalculatorUnits);

// The texts given on the command line, by number; empty when an option was not given.
using LinkTexts = std::array<std::optional<std::string>, kLinkOptionCount>;

}  // namespace skaldor::link
