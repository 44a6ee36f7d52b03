// Text as the maps write it: XML text escaped, bytes that are no UTF-8 spelled as the program
// spells them everywhere, degrees to 7 decimals; and distances typed in each unit of length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/distance.h"
#include "link/map_text.h"
#include "link/usage_error.h"

namespace skaldor::link {
namespace {

TEST(MapText, EscapesWhatXmlCannotHoldAndSpellsBrokenUtf8AsEverywhere) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Hill, \"North\" top", "Hill, &quot;North&quot; top"},
      {"a\\b<c>&d", "a\\b&lt;c&gt;&amp;d"},
      {"\xC3\x86r\xC3\xB8 \xF0\x9F\x93\xA1", "\xC3\x86r\xC3\xB8 \xF0\x9F\x93\xA1"},
      {"tab\tline\ncr\r", "tab\tline\ncr\r"},
      {std::string("nul\0bell\x07", 9), R"(nul\x00bell\x07)"},
      // A lone continuation byte, a cut-off character, an overlong form and a surrogate.
      {"\x80x\xC3", R"(\x80x\xc3)"},
      {"\xC0\xAF\xED\xA0\x80", R"(\xc0\xaf\xed\xa0\x80)"},
  };
  for (const auto& [text, xml] : cases) {
    std::string out;
    appendXmlText(out, text);
    EXPECT_EQ(out, xml);
  }
}

TEST(MapText, DegreesHaveSevenDecimalsAtMost) {
  const std::vector<std::pair<double, std::string>> cases = {
      {-122.6, "-122.6"}, {45.0, "45"},   {0.00000004, "0"},           {-0.00000004, "0"},
      {180.0, "180"},     {-90.0, "-90"}, {12.345678951, "12.345679"},
  };
  for (const auto& [degrees, text] : cases) {
    std::string out;
    appendDegrees(out, degrees);
    EXPECT_EQ(out, text) << degrees;
  }
}

TEST(Distance, EachUnitIsMetInItsOwnUnit) {
  struct Typed {
    const char* text;
    float miles;
    std::string_view unit;
    float given;
  };
  const std::vector<Typed> cases = {
      {"25", 25.0f, "mi", 25.0f},        {"1609.344m", 1.0f, "m", 1609.344f},
      {"5280ft", 1.0f, "ft", 5280.0f},   {"1.609344KM", 1.0f, "km", 1.609344f},
      {"40km", 24.854847f, "km", 40.0f},
  };
  for (const Typed& c : cases) {
    const Distance distance = readDistance("distance", c.text);
    EXPECT_EQ(distance.miles, c.miles) << c.text;
    EXPECT_EQ(distance.unit, c.unit) << c.text;
    EXPECT_EQ(distance.given, c.given) << c.text;
    EXPECT_EQ(distance.goal.distance, c.given) << c.text;
    EXPECT_EQ(distance.goal.fromMiles == nullptr, c.unit == "mi") << c.text;
  }
  EXPECT_EQ(readDistance("distance", "40km").kilometres, 40.0f);
  for (const char* refused : {"0", "-1km", "abc", "5W", "5 dB", ""}) {
    EXPECT_THROW(readDistance("distance", refused), UsageError) << refused;
  }
}

}  // namespace
}  // namespace skaldor::link
