// The link form's side of the program: the form's fields, one link's figures and a sweep's CSV,
// each handed to the page's script as JSON (web/link.js).

#include <emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "web/json_text.h"
#include "web/link_form.h"

namespace {

using skaldor::web::jsonString;

// What the last call returned; the script reads it before the next call.
std::string answer;

// Splits `text` at each `separator` into the form's field texts, in the command line's order.
skaldor::web::FieldTexts fieldTexts(std::string_view text, char separator = '\n') {
  skaldor::web::FieldTexts texts;
  for (std::string& slot : texts) {
    const std::size_t end = text.find(separator);
    slot = std::string(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return texts;
}

template <typename Texts>
std::string jsonArray(const Texts& texts) {
  std::string out = "[";
  for (const auto& text : texts) out += (out.size() > 1 ? "," : "") + jsonString(text);
  return out + "]";
}

}  // namespace

// {"fields": [{"option", "number", "label", "unit", "sweepable", "example"}...], and the results'
// labels}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skaldor_link_fields() {
  std::string fields = "[";
  for (const skaldor::web::FormField& field : skaldor::web::formFields()) {
    if (fields.size() > 1) fields += ",";
    fields += "{\"option\":" + jsonString(field.option) +
              ",\"number\":" + std::to_string(field.number) +
              ",\"label\":" + jsonString(field.label) + ",\"unit\":" + jsonString(field.unit) +
              ",\"sweepable\":" + (field.sweepable ? "true" : "false") +
              ",\"example\":" + jsonString(field.example) + "}";
  }
  const skaldor::web::ResultNames names = skaldor::web::resultNames();
  answer = "{\"fields\":" + fields + "],\"rangeLabel\":" + jsonString(names.range) +
           ",\"systemGainLabel\":" + jsonString(names.systemGain) +
           ",\"additionalGainLabel\":" + jsonString(names.additionalGain) + "}";
  return answer.c_str();
}

// The fields' texts, one per line in the command line's order: the link's figures.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skaldor_link(const char* texts) {
  const skaldor::web::LinkOutcome link = skaldor::web::workOutLink(fieldTexts(texts));
  answer = "{\"reasons\":" + jsonArray(link.reason) + ",\"gains\":" + jsonArray(link.gain) +
           ",\"computed\":" + (link.computed ? "true" : "false") +
           ",\"systemGain\":" + jsonString(link.systemGain) +
           ",\"range\":" + jsonString(link.range) +
           ",\"additionalGain\":" + jsonString(link.additionalGain) +
           ",\"reason\":" + jsonString(link.linkReason) + "}";
  return answer.c_str();
}

// The fields' texts as for skaldor_link, then after a unit separator (31) each: the swept
// parameter, from, to and step. The sweep's CSV, or the command line's reason for none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skaldor_sweep(const char* request) {
  std::string_view text = request;
  const std::size_t fieldsEnd = text.find('\x1f');
  const skaldor::web::FieldTexts fields = fieldTexts(text.substr(0, fieldsEnd));
  skaldor::web::FieldTexts parts;  // parameter, from, to, step
  if (fieldsEnd != std::string_view::npos) parts = fieldTexts(text.substr(fieldsEnd + 1), '\x1f');
  const skaldor::web::SweepOutcome sweep =
      skaldor::web::workOutSweep(fields, {parts[0], parts[1], parts[2], parts[3]});
  answer = "{\"reason\":" + jsonString(sweep.reason) + ",\"csv\":" + jsonString(sweep.csv) + "}";
  return answer.c_str();
}
