// The JSON writer against an independent parser and writer (nlohmann-json): each number as the
// library writes the double that the float's shortest text names (the program's JSON numbers of
// every earlier version), each string escaped as the library escapes it and read back as the text
// it holds, each document laid out as the library lays out the values it reads from it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "console/float_chars.h"
#include "link/json_number.h"
#include "link/json_string.h"
#include "link/json_writer.h"
#include "link/number_text.h"
#include "link/visible_text.h"

namespace skaldor::link {
namespace {

using Json = nlohmann::ordered_json;

std::string ours(float value) {
  std::string text;
  appendJsonNumber(text, value);
  return text;
}

std::string library(float value) {
  const std::string text = shortestText(value);
  double shortest = 0.0;
  readDouble(text.data(), text.data() + text.size(), shortest);
  return Json(shortest).dump();
}

TEST(JsonNumber, EachFormAsTheLibraryWritesIt) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {
           Case{0.0f, "0.0"},
           Case{-0.0f, "-0.0"},
           Case{14.0f, "14.0"},
           Case{-2.0f, "-2.0"},
           Case{0.3f, "0.3"},
           Case{67.5f, "67.5"},
           Case{-64.972015f, "-64.972015"},
           Case{0.0001f, "0.0001"},  // the last fixed form below 1
           Case{0.00001f, "1e-05"},
           Case{99999.0f, "99999.0"},
           Case{100000.0f, "100000.0"},
           Case{33555512.0f, "33555512.0"},  // a whole float's own digits, not the fewest
           Case{123456792.0f, "123456792.0"},
           Case{1e14f, "100000000000000.0"},  // the last fixed form of a whole number
           Case{1e15f, "1e+15"},
           Case{1e21f, "1e+21"},
           Case{3.4028235e38f, "3.4028235e+38"},
           Case{1.1754944e-38f, "1.1754944e-38"},
           Case{1e-45f, "1e-45"},
           // Doubles on the middle between two others, where Grisu2 gives up to 17 digits.
           Case{2.6106e-41f, "2.6106000000000003e-41"},
           Case{3.6893493e19f, "3.6893492999999996e+19"},
           Case{kInfinity, "null"},
           Case{-kInfinity, "null"},
           Case{std::numeric_limits<float>::quiet_NaN(), "null"},
       }) {
    EXPECT_EQ(ours(c.value), c.text);
    EXPECT_EQ(library(c.value), c.text);
  }
}

// Bit patterns spread over every float, both signs, subnormals, infinities and NaNs included.
TEST(JsonNumber, FloatsAllOverTheRangeAsTheLibraryWritesThem) {
  constexpr std::uint64_t kStep = 65521;  // a prime: every exponent, all sorts of low bits
  int differ = 0;
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFU; bits += kStep) {
    const auto pattern = static_cast<std::uint32_t>(bits);
    float value = 0.0f;
    std::memcpy(&value, &pattern, sizeof value);
    if (ours(value) != library(value) && ++differ <= 10) {
      ADD_FAILURE() << std::hex << pattern << ": " << ours(value) << " against " << library(value);
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST(JsonString, EscapedAsTheLibraryEscapesItAndReadBackAsItWas) {
  struct Case {
    std::string text;
    std::string json;
  };
  for (const Case& c : {
           Case{"power", R"("power")"},
           Case{"", R"("")"},
           Case{"a \"quoted\" \\ back\\slash", R"("a \"quoted\" \\ back\\slash")"},
           Case{"\b\t\n\f\r", R"("\b\t\n\f\r")"},
           Case{std::string("a\0b\x01\x1b\x1f", 6), R"("a\u0000b\u0001\u001b\u001f")"},
           Case{"\x7f", "\"\x7f\""},  // DEL is no control character to JSON
           // UTF-8 of each length, and a C1 control (CSI), which is a character.
           Case{"h\xc3\xa9 \xe2\x94\x94 \xf0\x9f\x93\xa1 \xc2\x9b",
                "\"h\xc3\xa9 \xe2\x94\x94 \xf0\x9f\x93\xa1 \xc2\x9b\""},
           Case{"Xmtr #1: Power Out (W.)", "\"Xmtr #1: Power Out (W.)\""},
       }) {
    EXPECT_EQ(jsonString(c.text), c.json);
    EXPECT_EQ(Json(c.text).dump(), c.json);
    EXPECT_EQ(Json::parse(c.json).get<std::string>(), c.text);
  }
  // Every byte below 128, and characters of each length, at every place of a text longer than
  // the 8 bytes looked at in one go.
  std::vector<std::string> characters = {"\xc3\xa9", "\xe2\x94\x94", "\xf0\x9f\x93\xa1"};
  for (int byte = 0; byte < 0x80; ++byte) characters.emplace_back(1, static_cast<char>(byte));
  for (const std::string& character : characters) {
    for (std::size_t at = 0; at <= 17; ++at) {
      std::string text = "Rcvr #2: Sensitivity";
      text.insert(at, character);
      EXPECT_EQ(jsonString(text), Json(text).dump()) << at << " " << text;
    }
  }
}

TEST(JsonString, AByteOfNoCharacterIsWrittenAsTextShowsIt) {
  struct Case {
    std::string text;
    std::string json;
  };
  for (const Case& c : {
           Case{"25\xff", R"("25\\xff")"},
           Case{"\x80", R"("\\x80")"},                                // a lone continuation
           Case{"\xc0\xaf", R"("\\xc0\\xaf")"},                       // overlong
           Case{"\xed\xa0\x80", R"("\\xed\\xa0\\x80")"},              // a surrogate
           Case{"\xf4\x90\x80\x80", R"("\\xf4\\x90\\x80\\x80")"},     // past U+10FFFF
           Case{"\xe2\x94", R"("\\xe2\\x94")"},                       // cut at the end
           Case{"\xe2\x94x\xc3\xa9", "\"\\\\xe2\\\\x94x\xc3\xa9\""},  // cut, then characters
           Case{"\"\xfe\\", R"("\"\\xfe\\")"},
       }) {
    const std::string json = jsonString(c.text);
    EXPECT_EQ(json, c.json);
    EXPECT_EQ(Json::parse(json).get<std::string>(), link::visibleText(c.text));
  }
}

// A document with every kind of value, through both layouts.
void writeSample(JsonWriter& json) {
  json.beginObject();
  json.key("integers");
  json.beginArray();
  for (const std::int64_t value :
       {std::int64_t{0}, std::int64_t{-5}, std::int64_t{1234567890123}}) {
    json.integer(value);
  }
  json.endArray();
  json.key("numbers");
  json.beginArray();
  for (const float value : {0.3f, -0.0f, 1e-05f, 2.6106e-41f, 3.4028235e38f}) json.number(value);
  json.rawNumber("146.0");
  json.endArray();
  json.key("text");
  json.string("a \"b\"\t\xc3\xa9");
  json.key("nothing");
  json.null();
  json.key("yes");
  json.boolean(true);
  json.key("no");
  json.boolean(false);
  json.key("empty_object");
  json.beginObject();
  json.endObject();
  json.key("empty_array");
  json.beginArray();
  json.endArray();
  json.key("nested");
  json.beginArray();
  json.beginObject();
  json.key("inner");
  json.beginArray();
  json.beginArray();
  json.endArray();
  json.string("x");
  json.endArray();
  json.endObject();
  json.endArray();
  json.endObject();
}

TEST(JsonWriter, LaysOutADocumentAsTheLibraryDumpsWhatItReadsFromIt) {
  for (const auto layout : {JsonWriter::Layout::kIndented, JsonWriter::Layout::kOneLine}) {
    JsonWriter json(layout);
    writeSample(json);
    const Json read = Json::parse(json.text());
    EXPECT_EQ(json.text(), read.dump(layout == JsonWriter::Layout::kIndented ? 2 : -1));
    EXPECT_EQ(read["numbers"][3].get<double>(), 2.6106e-41);
    EXPECT_EQ(read["text"], "a \"b\"\t\xc3\xa9");
  }
}

TEST(JsonWriter, ClearingHandsOnThePiecesOfOneDocument) {
  JsonWriter whole(JsonWriter::Layout::kIndented);
  JsonWriter inPieces(JsonWriter::Layout::kIndented);
  std::string pieces;
  const auto point = [](JsonWriter& json, int i) {
    json.beginObject();
    json.key("value");
    json.integer(i);
    json.endObject();
  };
  for (JsonWriter* json : {&whole, &inPieces}) {
    json->beginObject();
    json->key("points");
    json->beginArray();
  }
  for (int i = 0; i < 3; ++i) {
    point(whole, i);
    point(inPieces, i);
    pieces += inPieces.text();
    inPieces.clear();
  }
  for (JsonWriter* json : {&whole, &inPieces}) {
    json->endArray();
    json->endObject();
    json->endLine();
  }
  pieces += inPieces.text();
  EXPECT_EQ(pieces, whole.text());
  EXPECT_EQ(Json::parse(pieces)["points"][2]["value"], 2);
}

}  // namespace
}  // namespace skaldor::link
