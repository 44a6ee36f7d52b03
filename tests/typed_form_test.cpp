// A value's typed text is kept as it was typed only when writing the float out again would give
// the same text: held against writing it out, on every kind of decimal a file of links holds.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/text_value.h"
#include "link/number_text.h"

namespace skaldor::link {
namespace {

TEST(TypedForm, TheTypedTextIsKeptOnlyWhereWritingTheFloatGivesIt) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> point(-9, 9);
  int kept = 0;
  for (int i = 0; i < 200000; ++i) {
    // 1 to 9 digits, a point anywhere or none, a sign now and then, zeros here and there.
    std::string text = std::to_string(random() % 1000000000ULL / (1ULL << (random() % 30)));
    const int at = point(random);
    if (at > 0 && static_cast<std::size_t>(at) < text.size()) text.insert(text.size() - at, ".");
    if (at < 0) text = "0." + std::string(static_cast<std::size_t>(-at - 1), '0') + text;
    if (random() % 4 == 0) text.insert(0, "-");
    if (random() % 16 == 0) text += "0";
    if (random() % 16 == 0) text.insert(0, "0");
    const float value = textValue(text);
    const std::string want = typedText(value);
    ASSERT_EQ(typedTextOf(text, value), want) << text;
    if (want == text) ++kept;
  }
  EXPECT_GT(kept, 1000);  // the shortcut is taken, not only the long way
  for (const char* text : {"1e5", "+5", ".5", "5.", "-0", "0.0", "1 2", "&H10", "5%", "12.50",
                           "0.0000001", "1234567", "16777217"}) {
    EXPECT_EQ(typedTextOf(text, textValue(text)), typedText(textValue(text))) << text;
  }
}

}  // namespace
}  // namespace skaldor::link
