/*
 * Exercises a decoder that turns raw input bytes into PC-style keys: one byte for a character or
 * control key, or a zero byte and a scan code for an extended key. Bytes go in through feed,
 * finished keys queue up, and hasKey and takeKey empty the queue. Bytes that could still begin
 * something longer stay pending until more input, elapsed time on a terminal, or the end of a
 * stream settles them. The helpers run a whole input through a fresh decoder and turn the keys
 * into readable text for the table-driven tests; the timing tests feed and wait step by step.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skaldor {
namespace {

using namespace std::chrono_literals;
using Source = KeyDecoder::Source;
using Keys = std::vector<std::string>;

// The braces list two characters, so the zero byte is kept as data and the size is 2: ext(72) is
// the bytes 0 and 72. Building it from a C string would stop at the zero.
std::string ext(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}
std::string ch(int code) {
  return std::string(1, static_cast<char>(code));
}

// Takes what is decided so far and leaves pending bytes in the decoder, so a second call after
// wait or endInput returns just the keys that these settled.
Keys drain(KeyDecoder& decoder) {
  Keys keys;
  while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  return keys;
}

// Feeds `input` in one piece and lets the escape wait run out, as a terminal that sent it at once.
Keys decodeTerminal(const std::string& input) {
  KeyDecoder decoder(Source::kTerminal);
  decoder.feed(input);
  Keys keys = drain(decoder);
  // Far beyond the 50 ms limit, so a lone Esc or an unfinished sequence is settled here.
  decoder.wait(1s);
  for (std::string& key : drain(decoder)) keys.push_back(key);
  return keys;
}

// The stream's counterpart: endInput, not time, settles what is pending, so "5" and then Esc gives
// the Esc in the second drain.
Keys decodeStream(const std::string& input) {
  KeyDecoder decoder(Source::kStream);
  decoder.feed(input);
  Keys keys = drain(decoder);
  decoder.endInput();
  for (std::string& key : drain(decoder)) keys.push_back(key);
  return keys;
}

// Writes byte values, so zero and control bytes show in a failure message, and brackets keep key
// boundaries: "1" and "2" give [49,][50,] but a single key "12" would give [49,50,]. Reading
// through unsigned char makes code 130 print as 130 even where char is signed.
std::string printable(const Keys& keys) {
  std::string text;
  for (const std::string& key : keys) {
    text += '[';
    for (unsigned char c : key) text += std::to_string(c) + ",";
    text += ']';
  }
  return text;
}

struct Case {
  const char* name;
  std::string input;
  Keys keys;
};

// Different terminals send different bytes for one key, and the expected key must not depend on
// which. The numbers before ~ have gaps that the scan codes do not follow: 15 is F5 (63), 17 is F6
// (64), 21 is F10 (68), and 23 jumps to F11 (133).
TEST(KeyDecoder, TerminalSequencesOfEveryFamilyBecomePcKeys) {
  const std::vector<Case> cases = {
      {"xterm normal cursor keys",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {ext(scan::kUp), ext(scan::kDown), ext(scan::kRight), ext(scan::kLeft)}},
      {"application cursor keys", "\x1bOA\x1bOB\x1bOC\x1bOD", {ext(72), ext(80), ext(77), ext(75)}},
      {"Home and End, xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {ext(71), ext(79), ext(71), ext(79)}},
      {"Home and End, VT220 and Linux", "\x1b[1~\x1b[4~", {ext(71), ext(79)}},
      {"Home and End, rxvt", "\x1b[7~\x1b[8~", {ext(71), ext(79)}},
      {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {ext(82), ext(83), ext(73), ext(81)}},
      {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
      {"F1-F5 rxvt",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {ext(59), ext(60), ext(61), ext(62), ext(63)}},
      {"F1-F5 Linux console",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {ext(59), ext(60), ext(61), ext(62), ext(63)}},
      {"F6-F10",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {ext(64), ext(65), ext(66), ext(67), ext(68)}},
      {"F11 F12", "\x1b[23~\x1b[24~", {ext(133), ext(134)}},
      {"Shift+Tab", "\x1b[Z", {ext(15)}},
      {"keypad Enter", "\x1bOM", {ch(13)}},
      {"ESC [ 1 A counts as unmodified", "\x1b[1A", {ext(72)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printable(decodeTerminal(c.input)), printable(c.keys)) << c.name;
  }
}

// The x after a sequence shows where swallowing stops: ending too early would leak the sequence's
// tail as keys, ending too late would eat the x. For a paste only the markers go, and the pasted 1
// and 2 remain.
TEST(KeyDecoder, ModifiedKeysPasteMarkersAndUnknownSequencesAreSwallowedWhole) {
  // In the general CSI form both $ and a space are intermediate bytes with a final byte still to
  // come. The space in ESC [ 1 q follows that, but rxvt ends ESC [ 2 $ at the $, so there the x
  // must not be taken as the final byte.
  const std::vector<Case> cases = {
      {"Ctrl+Up",
       "\x1b[1;5A"
       "x",
       {"x"}},
      {"Shift+Delete",
       "\x1b[3;2~"
       "x",
       {"x"}},
      {"Shift+F1 SS3",
       "\x1bO2P"
       "x",
       {"x"}},
      {"rxvt Ctrl+Up",
       "\x1bOa"
       "x",
       {"x"}},
      {"rxvt Shift+Up",
       "\x1b[a"
       "x",
       {"x"}},
      {"rxvt Ctrl+Delete",
       "\x1b[3^"
       "x",
       {"x"}},
      {"rxvt Shift+Insert ends in $",
       "\x1b[2$"
       "x",
       {"x"}},
      {"bracketed paste",
       "\x1b[200~"
       "12"
       "\x1b[201~",
       {"1", "2"}},
      {"unknown number",
       "\x1b[99~"
       "x",
       {"x"}},
      {"private parameters",
       "\x1b[?1;2c"
       "x",
       {"x"}},
      {"intermediate byte",
       "\x1b[1 q"
       "x",
       {"x"}},
      {"parameters too long for any key",
       "\x1b[1111111111111111111111A"
       "x",
       {"x"}},
      {"Linux console unknown F key",
       "\x1b[[Z"
       "x",
       {"x"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printable(decodeTerminal(c.input)), printable(c.keys)) << c.name;
  }
}

TEST(KeyDecoder, SingleBytesOnATerminal) {
  // Ctrl+@ is built with a count because a literal holding just a zero byte would convert to an
  // empty string. LF stays 10 here, whereas a stream turns it into Enter.
  const std::vector<Case> cases = {
      {"Enter is CR", "\r", {ch(13)}},
      {"Ctrl+J stays LF", "\n", {ch(10)}},
      {"DEL and BS are both Backspace", std::string("\x7f\b"), {ch(8), ch(8)}},
      {"Tab and Ctrl+letters", "\t\x01\x1a", {ch(9), ch(1), ch(26)}},
      {"Ctrl+@ is the PC's 0,3", std::string(1, '\0'), {ext(scan::kCtrlAt)}},
      {"printable text", "aZ5.", {"a", "Z", "5", "."}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printable(decodeTerminal(c.input)), printable(c.keys)) << c.name;
  }
}

// What Esc followed at once by a key means is the same from a terminal and from a stream.
void expectSameFromBothSources(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(printable(decodeTerminal(c.input)), printable(c.keys)) << c.name << ", terminal";
    EXPECT_EQ(printable(decodeStream(c.input)), printable(c.keys)) << c.name << ", stream";
  }
}

TEST(KeyDecoder, EscThenALetterOrADigitIsAnAltKey) {
  // Upper and lower case give the same Alt key. Digits run from 120 for 1 to 128 for 9, with 0
  // last at 129, as on the keyboard. ESC O could also begin an SS3 key, so alone it becomes Alt+O
  // only once the wait or the end of input rules that out. Literals are split after \x1b where the
  // next character is a hex digit, which the escape would otherwise absorb.
  expectSameFromBothSources({
      {"Alt+A",
       "\x1b"
       "a",
       {ext(30)}},
      {"Alt+A with Shift",
       "\x1b"
       "A",
       {ext(30)}},
      {"Alt+Z", "\x1bz", {ext(44)}},
      {"Alt+1",
       "\x1b"
       "1",
       {ext(120)}},
      {"Alt+9",
       "\x1b"
       "9",
       {ext(128)}},
      {"Alt+0",
       "\x1b"
       "0",
       {ext(129)}},
      {"Alt+O alone", "\x1bO", {ext(24)}},
      {"Alt+O then Enter", "\x1bO\r", {ext(24), ch(13)}},
      {"Esc, then Alt+B",
       "\x1b\x1b"
       "b",
       {ch(27), ext(48)}},
      {"Alt keys then text",
       "\x1bq\x1bM"
       "5",
       {ext(16), ext(50), "5"}},
  });
  // Every letter, row by row as the keys lie on the PC keyboard.
  const std::vector<std::pair<std::string, int>> rows = {
      {"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  for (const auto& [letters, firstScan] : rows) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      // Codes are consecutive within a row, so e, at index 2 of the row from 16, is 18, and m, at
      // index 6 from 44, is 50.
      const int scanCode = firstScan + static_cast<int>(i);
      EXPECT_EQ(printable(decodeStream(std::string("\x1b") + letters[i])),
                printable({ext(scanCode)}))
          << letters[i];
      EXPECT_TRUE(isValidKey(ext(scanCode))) << scanCode;
    }
  }
}

TEST(KeyDecoder, EscFollowedByAnythingElseIsEscThenThatKey) {
  // Esc before Backspace cancels both, while Esc before other non-Alt keys is a key itself. A
  // sequence already begun is dropped without an Esc when a control byte or a new Esc cuts it: ESC
  // [ 1 CR gives just Enter.
  expectSameFromBothSources({
      {"Esc then a point", "\x1b.", {ch(27), "."}},
      {"Esc then a comma and a semicolon", "\x1b,\x1b;", {ch(27), ",", ch(27), ";"}},
      {"Esc then Enter", "\x1b\r", {ch(27), ch(13)}},
      {"Esc then Tab", "\x1b\t", {ch(27), ch(9)}},
      {"Esc then Ctrl+A", "\x1b\x01", {ch(27), ch(1)}},
      {"Esc then a character beyond ASCII", "\x1b\xc3\xa9", {ch(27), ch(130)}},
      {"Esc Esc then a sequence", "\x1b\x1b[A", {ch(27), ext(72)}},
      {"Esc then Backspace (DEL) is no key",
       "\x1b\x7f"
       "5",
       {"5"}},
      {"Esc then Backspace (BS) is no key",
       "\x1b\b"
       "5",
       {"5"}},
      {"a sequence cut by a control byte", "\x1b[1\r", {ch(13)}},
      {"a sequence cut by a new Esc", "\x1b[\x1b[B", {ext(80)}},
      {"SS3 keys stay keys", "\x1bOP\x1bOA", {ext(59), ext(72)}},
  });
}

TEST(KeyDecoder, OnATerminalALetterAfterTheWaitIsAKeyOfItsOwn) {
  struct Timed {
    const char* name;
    std::chrono::milliseconds pause;  // between Esc (or Esc O) and the next byte
    std::string first;
    std::string next;
    Keys keys;
  };
  // The limit is exclusive: at 49 ms the next byte still joins the Esc, at 50 ms the Esc has
  // already become a key. These figures go with kEscapeWait and have to change with it.
  const std::vector<Timed> cases = {
      {"a letter in time", 49ms, "\x1b", "a", {ext(30)}},
      {"a digit in time", 49ms, "\x1b", "0", {ext(129)}},
      {"a letter after the wait", 50ms, "\x1b", "a", {ch(27), "a"}},
      {"a digit after the wait", 2s, "\x1b", "1", {ch(27), "1"}},
      {"Backspace after the wait", 50ms, "\x1b", "\x7f", {ch(27), ch(8)}},
      {"Esc O, then P in time", 49ms, "\x1bO", "P", {ext(59)}},
      {"Esc O, then P after the wait", 50ms, "\x1bO", "P", {ext(24), "P"}},
  };
  for (const Timed& c : cases) {
    KeyDecoder decoder(Source::kTerminal);
    decoder.feed(c.first);
    decoder.wait(c.pause);
    decoder.feed(c.next);
    EXPECT_EQ(printable(drain(decoder)), printable(c.keys)) << c.name;
    // An empty result means that no byte is left waiting on the clock.
    EXPECT_FALSE(decoder.timeUntilDecided()) << c.name;
  }
}

TEST(KeyDecoder, LoneEscIsDecidedByTheWait) {
  KeyDecoder decoder(Source::kTerminal);
  decoder.feed("\x1b");
  EXPECT_FALSE(decoder.hasKey());
  // ASSERT, not EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(decoder.timeUntilDecided());
  EXPECT_EQ(*decoder.timeUntilDecided(), KeyDecoder::kEscapeWait);
  decoder.wait(49ms);
  EXPECT_FALSE(decoder.hasKey());
  // Successive waits add up while no byte arrives: 49 ms and 1 ms reach the limit.
  decoder.wait(1ms);
  EXPECT_EQ(printable(drain(decoder)), printable({ch(27)}));
  EXPECT_FALSE(decoder.timeUntilDecided());

  // The rest of a sequence that comes in time, even in pieces, completes it.
  decoder.feed("\x1b");
  // Three pauses of 30 ms make 90 ms, more than the limit, so each new byte has to start the wait
  // afresh for F5 to come out.
  decoder.wait(30ms);
  decoder.feed("[");
  decoder.wait(30ms);
  decoder.feed("1");
  decoder.wait(30ms);
  decoder.feed("5~");
  EXPECT_EQ(printable(drain(decoder)), printable({ext(63)}));
}

TEST(KeyDecoder, ASequenceCutOffByTheWaitLeaksNothing) {
  KeyDecoder decoder(Source::kTerminal);
  // With parameters already read, the timeout drops the sequence, and the late A is plain text
  // instead of completing Ctrl+Up.
  decoder.feed("\x1b[1;5");
  decoder.wait(1s);
  decoder.feed("A");
  EXPECT_EQ(printable(drain(decoder)), printable({"A"}));
  // Esc and [ typed by hand come out as typed.
  decoder.feed("\x1b[");
  decoder.wait(1s);
  EXPECT_EQ(printable(drain(decoder)), printable({ch(27), "["}));
}

TEST(KeyDecoder, Utf8BecomesCodePage437EvenSplitAcrossReads) {
  KeyDecoder decoder(Source::kTerminal);
  const std::string input = "\xc3\xa9\xc2\xa3\xc2\xb0\xe2\x96\x91";  // é £ ° ░
  // One byte per feed: a partial character must be held between calls, and no key may appear for
  // its first bytes.
  for (char c : input) decoder.feed(std::string(1, c));
  EXPECT_EQ(printable(drain(decoder)), printable({ch(130), ch(156), ch(248), ch(176)}));

  // Bad or unmappable characters yield no key, and the x after them must survive, even after a
  // lone lead byte. The note glyph sits at 13 in code page 437, so mapping it would press Enter.
  const std::vector<Case> dropped = {
      {"a character outside code page 437",
       "\xe2\x82\xac"
       "x",
       {"x"}},  // €
      {"a glyph of a control code stays a glyph, never a key",
       "\xe2\x99\xaa"
       "x",
       {"x"}},
      {"an overlong form",
       "\xc0\xaf\xe0\x80\xaf"
       "x",
       {"x"}},
      {"a surrogate",
       "\xed\xa0\x80"
       "x",
       {"x"}},
      {"a stray continuation byte",
       "\x80\xbf"
       "x",
       {"x"}},
      {"a character cut short",
       "\xc3"
       "x",
       {"x"}},
      {"beyond U+10FFFF",
       "\xf4\x90\x80\x80"
       "x",
       {"x"}},
  };
  for (const Case& c : dropped) {
    EXPECT_EQ(printable(decodeTerminal(c.input)), printable(c.keys)) << c.name;
  }
}

TEST(KeyDecoder, StreamLineEndsAndEscapesNeedNoWaiting) {
  // An LF directly after a CR belongs to it, so CR CR LF is two Enters: the first CR, then the CR
  // LF pair. LF CR does not pair up.
  const std::vector<Case> cases = {
      {"LF is Enter", "1\n", {"1", ch(13)}},
      {"CR LF is one Enter", "1\r\n2\r\n", {"1", ch(13), "2", ch(13)}},
      {"CR alone is Enter", "1\r2\r", {"1", ch(13), "2", ch(13)}},
      {"CR CR LF is two", "\r\r\n", {ch(13), ch(13)}},
      {"LF CR is two", "\n\r", {ch(13), ch(13)}},
      {"DEL is Backspace", "\x7f", {ch(8)}},
      {"an arrow", "\x1b[D", {ext(75)}},
      {"Esc starting nothing", "\x1b/", {ch(27), "/"}},
      {"Esc ending the input", "5\x1b", {"5", ch(27)}},
      {"UTF-8", "\xc3\xa9", {ch(130)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printable(decodeStream(c.input)), printable(c.keys)) << c.name;
  }
}

TEST(KeyDecoder, StreamWaitsForTheNextByteInsteadOfTheClock) {
  KeyDecoder decoder(Source::kStream);
  decoder.feed("\x1b");
  // A stream reports no deadline, even with an Esc pending, and a long wait does not decide it
  // either.
  EXPECT_FALSE(decoder.timeUntilDecided());
  decoder.wait(10s);
  EXPECT_FALSE(decoder.hasKey());
  decoder.feed("[B");
  EXPECT_EQ(printable(drain(decoder)), printable({ext(80)}));
  // CR at the end of one read and LF at the start of the next are still one Enter.
  decoder.feed("7\r");
  decoder.feed("\n8");
  EXPECT_EQ(printable(drain(decoder)), printable({"7", ch(13), "8"}));
}

TEST(KeyDecoder, DiscardDropsQueuedKeysAndPendingBytes) {
  KeyDecoder decoder(Source::kTerminal);
  // Leaves two keys queued and ESC [ pending. If discard kept the pending part, the A fed next
  // would complete the Up key instead of arriving as text.
  decoder.feed("12\x1b[");
  decoder.discard();
  EXPECT_FALSE(decoder.hasKey());
  decoder.feed("A");
  EXPECT_EQ(printable(drain(decoder)), printable({"A"}));
}

// A key is valid as a single byte, or as a zero byte and a scan code that is in use. The cases sit
// at the edges of the ranges: 68 is F10, 134 is F12, 120 to 129 are the Alt digits, and 26 comes
// just after the top letter row, which ends at 25.
TEST(KeyDecoder, ValidKeys) {
  EXPECT_TRUE(isValidKey("x"));
  EXPECT_TRUE(isValidKey(ext(59)));
  EXPECT_TRUE(isValidKey(ext(68)));
  EXPECT_TRUE(isValidKey(ext(134)));
  EXPECT_FALSE(isValidKey(""));
  EXPECT_TRUE(isValidKey(ext(16)));
  EXPECT_TRUE(isValidKey(ext(120)));
  EXPECT_TRUE(isValidKey(ext(129)));
  EXPECT_FALSE(isValidKey(ext(1)));
  EXPECT_FALSE(isValidKey(ext(26)));  // between the letter rows
  EXPECT_FALSE(isValidKey(ext(130)));
  EXPECT_FALSE(isValidKey("ab"));
  // The explicit length keeps the leading zero. H is 72, so the first two bytes alone would be the
  // Up key; the third makes it invalid.
  EXPECT_FALSE(isValidKey(std::string("\0HX", 3)));
}

}  // namespace
}  // namespace skaldor
