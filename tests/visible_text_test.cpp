// Text from the arguments shown back: control bytes escaped, every other character kept.
#include <gtest/gtest.h>

#include <string>

#include "link/visible_text.h"

namespace skaldor::link {
namespace {

TEST(VisibleText, ControlBytesAreEscapedAndEveryOtherCharacterKept) {
  EXPECT_EQ(visibleText("25"), "25");
  EXPECT_EQ(visibleText(" 2\t5\r\n"), " 2\\t5\\r\\n");
  EXPECT_EQ(visibleText("\x1b]0;x\a\x1b[2J"), "\\e]0;x\\x07\\e[2J");
  EXPECT_EQ(visibleText(std::string("a\0b", 3)), "a\\x00b");
  EXPECT_EQ(visibleText("\x7f\x01\x1f"), "\\x7f\\x01\\x1f");
  EXPECT_EQ(visibleText("a\\eb"), "a\\eb");  // a backslash typed as such stays one
  // UTF-8 characters stay; C1 controls (CSI is U+009B) and bytes outside UTF-8 do not.
  EXPECT_EQ(visibleText("h\xc3\xa9 \xc2\xa0 \xe2\x94\x94 \xf0\x9f\x93\xa1"),
            "h\xc3\xa9 \xc2\xa0 \xe2\x94\x94 \xf0\x9f\x93\xa1");
  EXPECT_EQ(visibleText("\xc2\x9b"
                        "2J \xc2\x80"),
            "\\xc2\\x9b2J \\xc2\\x80");
  EXPECT_EQ(visibleText("\x9b"
                        "2J"),
            "\\x9b2J");
  EXPECT_EQ(visibleText("25\xff"), "25\\xff");
  // Overlong forms, surrogates, codes past U+10FFFF and cut characters are not UTF-8.
  EXPECT_EQ(visibleText("\xc0\x9b"), "\\xc0\\x9b");
  EXPECT_EQ(visibleText("\xe0\x82\x9b"), "\\xe0\\x82\\x9b");
  EXPECT_EQ(visibleText("\xed\xa0\x80"), "\\xed\\xa0\\x80");
  EXPECT_EQ(visibleText("\xf4\x90\x80\x80"), "\\xf4\\x90\\x80\\x80");
  EXPECT_EQ(visibleText("\xe2\x94"), "\\xe2\\x94");
}

}  // namespace
}  // namespace skaldor::link
