#include "link/json_writer.h"

#include <array>
#include <charconv>

#include "link/json_number.h"
#include "link/json_string.h"

namespace skaldor::link {

void JsonWriter::key(std::string_view name) {
  nextElement();
  appendJsonString(text_, name);
  text_ += layout_ == Layout::kOneLine ? ":" : ": ";
  afterKey_ = true;
}

void JsonWriter::string(std::string_view text) {
  beforeValue();
  appendJsonString(text_, text);
}

void JsonWriter::number(float value) {
  beforeValue();
  appendJsonNumber(text_, value);
}

void JsonWriter::integer(std::int64_t value) {
  beforeValue();
  std::array<char, 24> digits{};
  text_.append(digits.data(),
               std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
}

void JsonWriter::rawNumber(std::string_view text) {
  beforeValue();
  text_ += text;
}

void JsonWriter::boolean(bool value) {
  beforeValue();
  text_ += value ? "true" : "false";
}

void JsonWriter::null() {
  beforeValue();
  text_ += "null";
}

// Before a value: after its member's name nothing; in an array, its element's place.
void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
  } else if (depth_ > 0) {
    nextElement();
  }
}

// Before a member of an object or an element of an array: the comma after the one before, and
// the element's own line.
void JsonWriter::nextElement() {
  if (!empty_) text_ += ',';
  empty_ = false;
  writeLineStart();
}

// A new line, indented to the depth of the open objects and arrays.
void JsonWriter::writeLineStart() {
  if (layout_ == Layout::kOneLine) return;
  text_ += '\n';
  text_.append(2 * depth_, ' ');
}

void JsonWriter::open(char bracket) {
  beforeValue();
  text_ += bracket;
  ++depth_;
  empty_ = true;
}

void JsonWriter::close(char bracket) {
  --depth_;
  if (!empty_) writeLineStart();
  empty_ = false;
  text_ += bracket;
}

}  // namespace skaldor::link
