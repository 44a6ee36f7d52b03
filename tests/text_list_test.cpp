// The texts the page hands the program: every byte is data, and a list cut short ends.
#include "web/text_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace skaldor::web {
namespace {

// Builds the input readTextList() expects: for each text a four-byte length, low byte first, then
// the bytes with no terminator. "146" becomes 3, 0, 0, 0 and its three digits.
std::string listOf(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) {
    const auto length = static_cast<std::uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(length >> shift));
    bytes += text;
  }
  return bytes;
}

TEST(TextList, EachTextIsItsOwnBytesWhateverTheyAre) {
  const std::vector<std::string> texts = {"146",
                                          "",
                                          std::string("14\0"
                                                      "6",
                                                      4),
                                          "25\x1f"
                                          "0.3",
                                          "\xc3\xa9",
                                          std::string(70000, '9')};
  // The 70000-byte text makes the third length byte count, as 70000 is 0x11170; the empty text is
  // four zero bytes and nothing more.
  const std::string bytes = listOf(texts);
  const std::vector<std::string_view> read = readTextList(bytes);
  ASSERT_EQ(read.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(read[i], texts[i]) << i;
}

TEST(TextList, ATextCutShortEndsTheList) {
  std::string bytes = listOf({"146", "25"});
  // The list is 7 + 6 bytes. Here the second text promises two bytes and has one, so it is dropped
  // whole and the first is kept.
  EXPECT_EQ(readTextList(bytes.substr(0, bytes.size() - 1)), std::vector<std::string_view>{"146"});
  // Nine bytes end inside the second length.
  EXPECT_EQ(readTextList(bytes.substr(0, 9)), std::vector<std::string_view>{"146"});
  EXPECT_TRUE(readTextList("").empty());
}

}  // namespace
}  // namespace skaldor::web
