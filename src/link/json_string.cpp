#include "link/json_string.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/utf8.h"

namespace skaldor::link {
namespace {

// The bytes written as they are without a second look: printable ASCII but the quote and the
// backslash.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (std::size_t byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
  return plain;
}();

constexpr std::uint64_t kOnes = 0x0101010101010101U;
constexpr std::uint64_t kHighBits = 0x8080808080808080U;

// Whether any of 8 bytes is below `limit`, which is at most 128.
bool anyBelow(std::uint64_t bytes, unsigned char limit) {
  return ((bytes - kOnes * limit) & ~bytes & kHighBits) != 0;
}

// Whether any of 8 bytes is not plain: below 32, a quote, a backslash, or from 128 up. Names and
// figures are plain throughout, and are looked at a word at a time.
bool anyNotPlain(std::uint64_t word) {
  return (word & kHighBits) != 0 || anyBelow(word, 0x20) || anyBelow(word ^ (kOnes * '"'), 1) ||
         anyBelow(word ^ (kOnes * '\\'), 1);
}

// The bytes of a text shorter than a word, each at least once, in a word otherwise plain: two
// loads that overlap, or three bytes, rather than bytes stored one by one and read back whole.
std::uint64_t shortWord(std::string_view text) {
  const auto byte = [&](std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(text[i])};
  };
  const std::size_t size = text.size();
  if (size >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, text.data(), sizeof first);
    std::memcpy(&last, text.data() + size - sizeof last, sizeof last);
    return first | (std::uint64_t{last} << 32U);
  }
  constexpr std::uint64_t kPlainFill = kOnes * 'a';
  if (size == 0) return kPlainFill;
  return (kPlainFill << 24U) | byte(0) | (byte(size / 2) << 8U) | (byte(size - 1) << 16U);
}

// How many bytes from the start of `text` are plain: a word at a time, the last word ending
// with the text, byte by byte only from a word that is not plain.
std::size_t plainLength(std::string_view text) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::size_t at = 0;
  if (text.size() < kWord) {
    if (!anyNotPlain(shortWord(text))) return text.size();
  } else {
    std::uint64_t word = 0;
    for (; at + kWord <= text.size(); at += kWord) {
      std::memcpy(&word, text.data() + at, kWord);
      if (anyNotPlain(word)) break;
    }
    if (at + kWord > text.size()) {
      std::memcpy(&word, text.data() + text.size() - kWord, kWord);
      if (!anyNotPlain(word)) return text.size();
    }
  }
  while (at < text.size() && kPlain[static_cast<unsigned char>(text[at])]) ++at;
  return at;
}

void appendEscape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    default: {
      constexpr std::string_view kDigits = "0123456789abcdef";
      out += "\\u00";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0x0F];
    }
  }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (;;) {
    const std::size_t plain = plainLength(text);
    out.append(text.data(), plain);
    text.remove_prefix(plain);
    if (text.empty()) break;
    const auto byte = static_cast<unsigned char>(text.front());
    std::size_t taken = 1;
    if (byte < 0x80) {
      appendEscape(out, byte);
    } else if (const std::size_t length = utf8CharacterLength(text); length > 0) {
      out.append(text.data(), length);
      taken = length;
    } else {
      const std::array<char, 4> shown = escapedByte(byte);
      out += '\\';  // the backslash of "\xff", escaped in its turn
      out.append(shown.data(), shown.size());
    }
    text.remove_prefix(taken);
  }
  out += '"';
}

std::string jsonString(std::string_view text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

}  // namespace skaldor::link
