#pragma once
// The link as options: one for the frequency and one for each row of the model's parameter
// table, which names it, says what it is and gives its example, so that a parameter added to the
// table is an option, a column, a field and a line of help of every front end.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/link_parameters.h"
#include "model/units.h"

namespace skaldor::link {

struct LinkOption {
  std::string_view name;     // the option without its dashes, the sweep's parameter, the column
  int number;                // 0 for the frequency, else the parameter's number
  std::string_view about;    // what it is, in help: "transmitter power out"
  bool positive;             // a number taken only when more than 0
  std::string_view example;  // its value in the example link: "25"
};

// Slot 0 is the frequency, slot i parameter i.
inline constexpr std::size_t kLinkOptionCount = kParameterCount + 1;

// Every link option, in the order of their numbers.
const std::array<LinkOption, kLinkOptionCount>& linkOptions();
inline const LinkOption& linkOption(int number) {
  return linkOptions()[static_cast<std::size_t>(number)];
}

// The option of a sweepable parameter (frequency and the number parameters), by name.
std::optional<int> sweepableNumber(std::string_view name);
// The names of the sweepable parameters, in order.
std::vector<std::string_view> sweepableOptions();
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
// The answers a letter parameter takes, a letter each: C, S, R.
std::vector<std::string_view> letterAnswers(int number);
// The words its letters stand for, as its prompt names them: City, Suburban, Rural.
std::vector<std::string_view> letterWords(int number);

// The help of an option: what it is, its unit in words and the units its value may end with
// ("transmitter power out in watts, more than 0; units W, mW, kW, dBm or dBW"), or the words its
// letters stand for.
std::string optionHelp(int number);
// The units a value of the quantity may end with, for help: "units W, mW, kW, dBm or dBW".
std::string unitHelp(Quantity quantity);

// The texts given for a link, by number; empty when an option was not given.
using LinkTexts = std::array<std::optional<std::string>, kLinkOptionCount>;

// The example link every front end and its help start from: each option's example.
LinkTexts exampleLink();

}  // namespace skaldor::link
