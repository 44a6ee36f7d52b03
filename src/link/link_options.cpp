/*
 * Builds one list of options from the frequency and the model's parameter table, and derives from
 * it the names, units, letters and help that front ends show. An option's number is also its index
 * in that list and in LinkTexts. The sweep's lookup, its name list and its suggestion share one
 * filter, so they agree on what can be swept. Functions that read a parameter's row have no row
 * for 0, so quantityOf and optionHelp treat the frequency apart.
 */
#include "link/link_options.h"

#include "link/suggestion.h"
#include "link/word_list.h"
#include "units/unit_value.h"

namespace skaldor::link {
namespace {

// The frequency is no row of the parameter table: the screen asks it before the table.
constexpr LinkOption kFrequencyOption = {.name = "frequency",
                                         .number = 0,
                                         .about = "operating frequency",
                                         .positive = true,
                                         .example = "146"};

std::array<LinkOption, kLinkOptionCount> makeLinkOptions() {
  // The initializer fills slot 0 alone; the loop starts at 1 and fills the rest.
  std::array<LinkOption, kLinkOptionCount> options{kFrequencyOption};
  for (int i = 1; i <= kParameterCount; ++i) {
    const LinkParameter& parameter = linkParameter(i);
    // The values go by position, in the order of LinkOption's fields, so reordering those fields
    // means reordering these.
    options[static_cast<std::size_t>(i)] = {parameter.option, i, parameter.about,
                                            parameter.positive, parameter.example};
  }
  return options;
}

bool isSweepable(int number) {
  return !isLetterParameter(number);
}

}  // namespace

const std::array<LinkOption, kLinkOptionCount>& linkOptions() {
  // Built on the first call and kept until the program ends, so references from linkOption stay
  // valid.
  static const std::array<LinkOption, kLinkOptionCount> options = makeLinkOptions();
  return options;
}

std::optional<int> sweepableNumber(std::string_view name) {
  for (const LinkOption& option : linkOptions()) {
    // A letter parameter's name gives nullopt just as an unknown name does.
    if (option.name == name && isSweepable(option.number)) return option.number;
  }
  return std::nullopt;
}

std::vector<std::string_view> sweepableOptions() {
  std::vector<std::string_view> names;
  for (const LinkOption& option : linkOptions()) {
    if (isSweepable(option.number)) names.push_back(option.name);
  }
  return names;
}

std::string sweepableNames() {
  std::string names;
  for (const std::string_view name : sweepableOptions()) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

Quantity quantityOf(int number) {
  // 0 is answered before the table is asked.
  return number == 0 ? Quantity::kFrequency : linkParameter(number).quantity;
}

std::string sweepableSuggestion(std::string_view name) {
  return didYouMean(name, sweepableOptions());
}

std::string_view unitSymbol(int number, const UnitSystem& units) {
  if (isLetterParameter(number)) return {};
  return units[quantityOf(number)].symbol;
}

std::string typeName(int number, const UnitSystem& units) {
  std::string name;
  if (isLetterParameter(number)) {
    for (const std::string_view letter : letterAnswers(number)) {
      if (!name.empty()) name += '|';
      name += letter;
    }
    return name;
  }
  for (const char c : unitSymbol(number, units)) {
    // Raises only a to z, whatever the locale: "MHz" becomes "MHZ".
    name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return name;
}

std::vector<std::string_view> letterAnswers(int number) {
  const std::string_view letters = linkParameter(number).letters;
  std::vector<std::string_view> answers;
  // Each answer is a one-letter view into the table's own text, not a copy: "CSR" gives "C", "S"
  // and "R".
  for (std::size_t i = 0; i < letters.size(); ++i) answers.push_back(letters.substr(i, 1));
  return answers;
}

std::vector<std::string_view> letterWords(int number) {
  // "Terrain: City, Suburban, or Rural (C/S/R) ? ": the words between the colon and the letters.
  std::string_view words = linkParameter(number).words;
  // Without a colon, find gives npos, and npos + 1 wraps to 0, so the whole text is kept.
  words = words.substr(words.find(':') + 1);
  words = words.substr(0, words.rfind('('));
  std::vector<std::string_view> found;
  std::size_t start = 0;
  // Runs one step past the end so that a word ending there is still closed; the size test below
  // keeps that step from reading words[i].
  for (std::size_t i = 0; i <= words.size(); ++i) {
    const bool letter = i < words.size() && ((words[i] >= 'A' && words[i] <= 'Z') ||
                                             (words[i] >= 'a' && words[i] <= 'z'));
    if (letter) continue;
    const std::string_view word = words.substr(start, i - start);
    // Two separators in a row, such as ", ", leave an empty piece, which is dropped along with the
    // "or" before the last word.
    if (!word.empty() && word != "or") found.push_back(word);
    start = i + 1;
  }
  return found;
}

std::string optionHelp(int number) {
  const LinkOption& option = linkOption(number);
  std::string help(option.about);
  if (isLetterParameter(number))
    return help + ": " + listed(letterWords(number)) + " (either case)";
  const Quantity quantity = quantityOf(number);
  help += " in " + std::string(kCalculatorUnits[quantity].words);
  if (option.positive) help += ", more than 0";
  if (number != 0 && keepsMagnitude(number)) help += " (either sign)";
  // A gain or loss is in dB alone, which its help has said.
  if (quantity != Quantity::kLevel) help += "; " + unitHelp(quantity);
  return help;
}

std::string unitHelp(Quantity quantity) {
  std::string help = "units " + unitList(quantity);
  if (quantity == Quantity::kVoltage) help += " (across 50 ohms)";
  return help;
}

LinkTexts exampleLink() {
  LinkTexts texts;
  for (const LinkOption& option : linkOptions()) {
    texts[static_cast<std::size_t>(option.number)] = std::string(option.example);
  }
  return texts;
}

}  // namespace skaldor::link
