/*
 * Writes the script that defines skaldorFacts, gathering the program's constants, key tables and
 * form description into one object. Each helper returns finished JSON for its part, and
 * pageFactsScript nests the parts under the names the page's scripts read. Texts are quoted once,
 * where they enter an object or array; finished JSON goes in through raw(), since text() would
 * turn it into a quoted string.
 */
#include "web/page_facts.h"

#include <string_view>
#include <vector>

#include "console/text_screen.h"
#include "link/json_string.h"
#include "link/solve.h"
#include "link/sweep.h"
#include "model/units.h"
#include "web/browser_keys.h"
#include "web/link_form.h"
#include "web/page_protocol.h"

namespace skaldor::web {
namespace {

using link::jsonString;

// Members of a JSON object, written in order.
class JsonObject {
 public:
  JsonObject& text(std::string_view name, std::string_view value) {
    return raw(name, jsonString(value));
  }
  JsonObject& number(std::string_view name, int value) { return raw(name, std::to_string(value)); }
  JsonObject& flag(std::string_view name, bool value) {
    return raw(name, value ? "true" : "false");
  }
  // The value goes in unchecked, so it has to be complete JSON already. Names are not checked for
  // duplicates either.
  JsonObject& raw(std::string_view name, const std::string& json) {
    // An empty body means this is the first member, which opens the brace; later ones put a comma
    // in front. Rows 25 and columns 80 give {"rows":25,"columns":80 and str() adds the closing
    // brace.
    body_ += body_.empty() ? "{" : ",";
    body_ += jsonString(name) + ":" + json;
    return *this;
  }
  // The closing brace is never stored, so members can still be added after a call. An object
  // without members has no opening brace yet and is written whole.
  std::string str() const { return body_.empty() ? "{}" : body_ + "}"; }

 private:
  std::string body_;
};

// The items have to be JSON already; plain texts go through textArray.
std::string jsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  // Beyond the opening bracket `out` is still empty at the first item, so only later items get a
  // comma.
  for (const std::string& item : items) out += (out.size() > 1 ? "," : "") + item;
  return out + "]";
}

std::string textArray(const std::vector<std::string_view>& texts) {
  std::vector<std::string> items;
  items.reserve(texts.size());
  for (const std::string_view text : texts) items.push_back(jsonString(text));
  return jsonArray(items);
}

std::string letterFacts(const std::vector<FieldLetter>& letters) {
  std::vector<std::string> items;
  items.reserve(letters.size());
  for (const FieldLetter& letter : letters) {
    // The calls chain on a temporary that lives to the end of the statement, and str() returns a
    // text of its own, so nothing refers to the object afterwards.
    items.push_back(JsonObject()
                        .text("letter", letter.letter)
                        .text("word", letter.word)
                        .text("gain", letter.gain)
                        .str());
  }
  return jsonArray(items);
}

std::string sweepColumnFacts() {
  std::vector<std::string> items;
  for (const SweepColumn& column : sweepColumns()) {
    items.push_back(JsonObject()
                        .text("csvName", column.csvName)
                        .text("label", column.label)
                        .flag("afterOption", column.afterOption)
                        .str());
  }
  return jsonArray(items);
}

std::string screenFacts() {
  return JsonObject()
      .number("rows", TextScreen::kRows)
      .number("columns", TextScreen::kColumns)
      .str();
}

// The page sends these bits back added up in one number, as keyPressOf takes them: Ctrl with Shift
// is 1 + 4 = 5.
std::string modifierFacts() {
  return JsonObject()
      .number("ctrl", kCtrlBit)
      .number("alt", kAltBit)
      .number("shift", kShiftBit)
      .number("meta", kMetaBit)
      .number("altGraph", kAltGraphBit)
      .str();
}

std::string runStateFacts() {
  // RunState is a scoped enum and does not turn into a number by itself, hence the casts.
  return JsonObject()
      .number("running", static_cast<int>(RunState::kRunning))
      .number("ended", static_cast<int>(RunState::kEnded))
      .number("failed", static_cast<int>(RunState::kFailed))
      .str();
}

std::string browserKeyFacts() {
  std::vector<std::string> keys;
  for (const KeptKey& kept : keysTheBrowserKeeps()) {
    keys.push_back(JsonObject().text("keys", kept.keys).text("does", kept.does).str());
  }
  return jsonArray(keys);
}

std::string formFacts() {
  std::vector<std::string> fields;
  for (const FormField& field : formFields()) {
    // The member names are what the page's scripts look up, so renaming one here means changing
    // the scripts as well. Lists that a field lacks are written as [], not left out.
    fields.push_back(JsonObject()
                         .text("option", field.option)
                         .number("number", field.number)
                         .text("label", field.label)
                         .text("unit", field.unit)
                         .flag("sweepable", field.sweepable)
                         .text("example", field.example)
                         .text("help", field.help)
                         .raw("units", textArray(field.units))
                         .raw("spellings", textArray(field.spellings))
                         .raw("letters", letterFacts(field.letters))
                         .str());
  }
  const ResultNames names = resultNames();
  return JsonObject()
      .raw("fields", jsonArray(fields))
      .text("rangeLabel", names.range)
      .text("rangeKmLabel", names.rangeKm)
      .text("systemGainLabel", names.systemGain)
      .text("additionalGainLabel", names.additionalGain)
      .text("rangeUnit", kCalculatorUnits[Quantity::kDistance].symbol)
      .raw("rangeUnits", textArray(rangeUnits()))
      .raw("sweepOptions", textArray({link::kFromOption, link::kToOption, link::kStepOption}))
      .text("solveRangeOption", link::kRangeOption)
      .raw("sweepColumns", sweepColumnFacts())
      .str();
}

}  // namespace

std::string pageFactsScript() {
  const std::string facts = JsonObject()
                                .raw("screen", screenFacts())
                                .raw("modifiers", modifierFacts())
                                .raw("runStates", runStateFacts())
                                .text("leaveScreenKey", kLeaveScreenKey)
                                .raw("browserKeys", browserKeyFacts())
                                .raw("form", formFacts())
                                .str();
  // Only a comment may come before "use strict": after any other statement it would be a plain
  // string without effect. The facts need no parsing, as JSON is a valid JavaScript expression.
  return "// Written by the build from the program's own tables: edit those, not this.\n"
         "\"use strict\";\n"
         "const skaldorFacts = " +
         facts + ";\n";
}

}  // namespace skaldor::web
