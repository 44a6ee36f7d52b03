#pragma once
// Writes JSON as it goes into a text of its own, which its user hands on in pieces as large as it
// likes (a line, a point of a sweep) and clears, keeping its room: no allocation per value.
// Indented, a document is laid out as the program's JSON always has been: each member and element
// on a line of its own, two blanks deeper per level, "name": value, an empty object as {}.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace skaldor::link {

class JsonWriter {
 public:
  enum class Layout {
    kIndented,
    kOneLine,  // without a blank, as a line of JSON Lines
  };

  explicit JsonWriter(Layout layout) : layout_(layout) {}

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  // The name of the next member of the open object.
  void key(std::string_view name);

  void string(std::string_view text);
  // A float as the program's JSON numbers are written (link/json_number.h).
  void number(float value);
  void integer(std::int64_t value);
  // A number already spelled as JSON.
  void rawNumber(std::string_view text);
  void boolean(bool value);
  void null();

  // The line end after a whole document.
  void endLine() { text_ += '\n'; }

  // What has been written since the last clear().
  const std::string& text() const { return text_; }
  // Empties the text; the document goes on where it was.
  void clear() { text_.clear(); }

 private:
  void beforeValue();
  void nextElement();
  void writeLineStart();
  void open(char bracket);
  void close(char bracket);

  Layout layout_;
  std::string text_;
  // The open objects and arrays, and whether the innermost is still empty: those around it hold
  // it, so they are not.
  std::size_t depth_ = 0;
  bool empty_ = false;
  bool afterKey_ = false;
};

}  // namespace skaldor::link
