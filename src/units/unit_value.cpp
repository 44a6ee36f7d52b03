#include "units/unit_value.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/text_value.h"
#include "console/utf8.h"

namespace skaldor {
namespace {

// What the numeric conversion skips wherever it stands.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ASCII letters, and the bytes of a non-ASCII character such as the micro sign.
bool isUnitCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The exact value of a number's text; a & number too long to keep exactly is its float.
ExactDecimal exactValueOf(std::string_view number, float rounded) {
  const std::optional<SpelledDecimal> spelled = spelledDecimal(number);
  if (!spelled) return ExactDecimal::exactlyOf(rounded);
  // Past these powers every unit's value is 0 or too large for a float; the conversion has
  // already refused the too large ones.
  constexpr std::int64_t kFarPower = 400;
  const auto power = static_cast<int>(std::clamp(spelled->power, -kFarPower, kFarPower));
  return {spelled->negative, spelled->digits, power};
}

// The longest unit of the quantity that ends the text with a number before it.
const InputUnit* unitEnding(std::string_view text, std::span<const InputUnit> units) {
  const InputUnit* found = nullptr;
  for (const InputUnit& unit : units) {
    if (text.size() <= unit.symbol.size()) continue;
    const std::size_t split = text.size() - unit.symbol.size();
    if (!spellsSymbol(text.substr(split), unit.symbol)) continue;
    if (!spellsOneNumber(text.substr(0, split))) continue;
    if (found == nullptr || unit.symbol.size() > found->symbol.size()) found = &unit;
  }
  return found;
}

// What may spell a unit, or a word taken for one: letters, the bytes of a non-ASCII character,
// and the marks of feet and inches.
bool isUnitMark(char c) {
  return isUnitCharacter(c) || c == '\'' || c == '"';
}

// Whole UTF-8 characters: a word, not stray bytes.
bool isText(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = utf8CharacterLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

// A unit of some other quantity after a number: the reason worth giving for a refused text.
void refuseForeignUnit(std::string_view text) {
  for (std::size_t split = text.size(); split > 0 && isUnitCharacter(text[split - 1]); --split) {
    const std::string_view tail = text.substr(split - 1);
    if (anyUnitSpelled(tail) != nullptr && spellsOneNumber(text.substr(0, split - 1))) {
      throw UnitError(UnitProblem::kForeignUnit, std::string(tail));
    }
  }
}

}  // namespace

ValueWithUnit readValueWithUnit(std::string_view text, Quantity quantity) {
  return readValueWithUnit(text, unitsOf(quantity));
}

ValueWithUnit readValueWithUnit(std::string_view text, std::span<const InputUnit> units) {
  if (const std::optional<float> value = oneNumberValue(text)) return {*value, nullptr, *value};
  const std::string_view trimmed = withoutTrailingBlanks(text);
  const InputUnit* unit = unitEnding(trimmed, units);
  if (unit == nullptr) {
    refuseForeignUnit(trimmed);
    // A number and then a word: a unit misspelt or spelt out ("25watts"), which is worth naming.
    std::size_t split = trimmed.size();
    while (split > 0 && isUnitMark(trimmed[split - 1])) --split;
    const std::string_view word = trimmed.substr(split);
    if (!word.empty() && isText(word) && spellsOneNumber(trimmed.substr(0, split))) {
      const InputUnit* named = unitNamed(word, units);
      const std::string written =
          named ? std::string(withoutTrailingBlanks(trimmed.substr(0, split))) +
                      std::string(named->symbol)
                : std::string();
      throw UnitError(UnitProblem::kUnknownUnit, std::string(word), written);
    }
    throw UnitError(UnitProblem::kNotANumber, "");
  }
  const std::size_t split = trimmed.size() - unit->symbol.size();
  const std::string_view written = trimmed.substr(split);
  if (unit->symbol == "mW" && written.front() == 'M') {
    throw UnitError(UnitProblem::kMegawatts, std::string(written));
  }
  const std::string_view number = trimmed.substr(0, split);
  const float rounded = textValue(number);  // the conversion's own checks, and its value
  if (unit == &units.front()) return {rounded, unit, rounded};
  return {unit->toScreenUnit(exactValueOf(number, rounded)), unit, rounded};
}

std::string unitList(Quantity quantity) {
  std::string list;
  std::vector<std::string_view> names;
  for (const InputUnit& unit : unitsOf(quantity)) {
    if (!unit.otherSpelling) names.push_back(unit.symbol);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 < names.size() ? ", " : " or ";
    list += names[i];
  }
  return list;
}

}  // namespace skaldor
