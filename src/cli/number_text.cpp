#include "cli/number_text.h"

#include <array>
#include <charconv>
#include <system_error>

namespace skaldor::cli {
namespace {

// The characters of a text that count, letters as capitals; blanks, tabs and line ends never
// count, as on the screen.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  char peek() {
    while (pos_ < text_.size() && isSkipped(text_[pos_])) ++pos_;
    if (pos_ == text_.size()) return '\0';
    const char c = text_[pos_];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  void take() { ++pos_; }
  bool atEnd() { return peek() == '\0'; }

  // Takes characters while `accepts` holds; returns how many.
  template <typename Predicate>
  int takeWhile(Predicate accepts) {
    int count = 0;
    for (char c; (c = peek()) != '\0' && accepts(c); take()) ++count;
    return count;
  }

 private:
  static bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isOctal(char c) {
  return c >= '0' && c <= '7';
}
bool isHex(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'F');
}
bool isTypeMark(char c) {
  return c == '!' || c == '#' || c == '%' || c == '&';
}

// Digits with at most one point; returns the number of digits.
int takeMantissa(Cursor& cursor) {
  int digits = cursor.takeWhile(isDigit);
  if (cursor.peek() == '.') {
    cursor.take();
    digits += cursor.takeWhile(isDigit);
  }
  return digits;
}

void takeExponent(Cursor& cursor) {
  if (cursor.peek() != 'E' && cursor.peek() != 'D') return;
  cursor.take();
  if (cursor.peek() == '+' || cursor.peek() == '-') cursor.take();
  cursor.takeWhile(isDigit);
}

}  // namespace

bool isWholeNumber(std::string_view text) {
  Cursor cursor(text);
  int digits = 0;
  if (cursor.peek() == '&') {
    cursor.take();
    if (cursor.peek() == 'H') {
      cursor.take();
      digits = cursor.takeWhile(isHex);
    } else {
      if (cursor.peek() == 'O') cursor.take();
      digits = cursor.takeWhile(isOctal);
    }
  } else {
    if (cursor.peek() == '+' || cursor.peek() == '-') cursor.take();
    digits = takeMantissa(cursor);
    if (digits > 0) takeExponent(cursor);
  }
  if (isTypeMark(cursor.peek())) cursor.take();
  return digits > 0 && cursor.atEnd();
}

std::string shortestText(float value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

}  // namespace skaldor::cli
