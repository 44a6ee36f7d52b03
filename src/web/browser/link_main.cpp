// The link form's side of the program: one link's figures and a sweep's CSV, each handed to the
// page's script as JSON (web/link.js, web/sweep_worker.js). The form's fields themselves are in
// the facts the build writes (web/page_facts.h).

#include <emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "link/json_string.h"
#include "web/link_form.h"
#include "web/text_list.h"

namespace {

using skaldor::link::jsonString;

// What the last call returned; the script reads it before the next call.
std::string answer;

// The field texts at the front of `parts`, in the command line's order; missing ones empty.
skaldor::web::FieldTexts fieldTexts(const std::vector<std::string_view>& parts) {
  skaldor::web::FieldTexts texts;
  for (std::size_t slot = 0; slot < texts.size() && slot < parts.size(); ++slot) {
    texts[slot] = std::string(parts[slot]);
  }
  return texts;
}

std::vector<std::string_view> textsAt(const char* bytes, int size) {
  return skaldor::web::readTextList(std::string_view(bytes, static_cast<std::size_t>(size)));
}

template <typename Texts>
std::string jsonArray(const Texts& texts) {
  std::string out = "[";
  for (const auto& text : texts) out += (out.size() > 1 ? "," : "") + jsonString(text);
  return out + "]";
}

}  // namespace

// The fields' texts in the command line's order: the link's figures.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skaldor_link(const char* texts, int size) {
  const skaldor::web::LinkOutcome link =
      skaldor::web::workOutLink(fieldTexts(textsAt(texts, size)));
  answer = "{\"reasons\":" + jsonArray(link.reason) + ",\"gains\":" + jsonArray(link.gain) +
           ",\"computed\":" + (link.computed ? "true" : "false") +
           ",\"systemGain\":" + jsonString(link.systemGain) +
           ",\"range\":" + jsonString(link.range) + ",\"rangeKm\":" + jsonString(link.rangeKm) +
           ",\"additionalGain\":" + jsonString(link.additionalGain) +
           ",\"reason\":" + jsonString(link.linkReason) + "}";
  return answer.c_str();
}

// The fields' texts as for skaldor_link, then the swept parameter, from, to and step: the sweep's
// CSV, or the command line's reason for none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skaldor_sweep(const char* texts, int size) {
  const std::vector<std::string_view> parts = textsAt(texts, size);
  const skaldor::web::FieldTexts fields = fieldTexts(parts);
  std::vector<std::string> sweep(4);
  for (std::size_t i = 0; i < sweep.size() && fields.size() + i < parts.size(); ++i) {
    sweep[i] = std::string(parts[fields.size() + i]);
  }
  const skaldor::web::SweepOutcome outcome =
      skaldor::web::workOutSweep(fields, {sweep[0], sweep[1], sweep[2], sweep[3]});
  answer =
      "{\"reason\":" + jsonString(outcome.reason) + ",\"csv\":" + jsonString(outcome.csv) + "}";
  return answer.c_str();
}

// The fields' texts as for skaldor_link, then the solved parameter and the range to reach: the
// solve's CSV, or the command line's message and exit status for none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skaldor_solve(const char* texts, int size) {
  const std::vector<std::string_view> parts = textsAt(texts, size);
  const skaldor::web::FieldTexts fields = fieldTexts(parts);
  const auto part = [&parts, &fields](std::size_t i) {
    return fields.size() + i < parts.size() ? std::string(parts[fields.size() + i]) : std::string();
  };
  const skaldor::web::SolveOutcome outcome = skaldor::web::workOutSolve(fields, part(0), part(1));
  answer = std::string("{\"mistake\":") + (outcome.mistake ? "true" : "false") +
           ",\"status\":" + std::to_string(outcome.status) +
           ",\"reason\":" + jsonString(outcome.reason) + ",\"csv\":" + jsonString(outcome.csv) +
           "}";
  return answer.c_str();
}
