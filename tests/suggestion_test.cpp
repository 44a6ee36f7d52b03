// Suggestions for mistyped names: near misses and starts suggest, far or equally near names do not.
#include "link/suggestion.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace skaldor::link {
namespace {

constexpr std::array<std::string_view, 4> kCommands = {"range", "sweep", "solve", "help"};
constexpr std::array<std::string_view, 14> kOptions = {
    "frequency", "power", "sensitivity", "height1", "gain1",  "loss1", "height2",
    "gain2",     "loss2", "terrain",     "surface", "format", "input", "units"};

TEST(Suggestion, EditDistanceCountsASwapOfNeighboursAsOne) {
  // One swap of n and a; with only insertions, deletions and replacements it would take two edits.
  EXPECT_EQ(editDistance("rnage", "range"), 1);
  EXPECT_EQ(editDistance("frequncy", "frequency"), 1);
  EXPECT_EQ(editDistance("POWER", "power"), 0);
  EXPECT_EQ(editDistance("", "abc"), 3);
  // k becomes s, e becomes i, and a g is added.
  EXPECT_EQ(editDistance("kitten", "sitting"), 3);
}

TEST(Suggestion, NearMissesAndStartsOfNames) {
  using Names = std::vector<std::string_view>;
  struct Case {
    std::string_view typed;
    Names suggested;
  };
  for (const Case& c : {
           Case{"rnage", {"range"}}, Case{"ranger", {"range"}}, Case{"swep", {"sweep"}},
           Case{"solv", {"solve"}}, Case{"hlep", {"help"}}, Case{"xyz", {}},
           Case{"range", {}},  // itself valid
       }) {
    // The lists are compared in order, so several suggestions must come in the order of the names
    // searched.
    EXPECT_EQ(nearestNames(c.typed, kCommands), c.suggested) << c.typed;
  }
  for (const Case& c : {
           Case{"frequncy", {"frequency"}},
           Case{"freq", {"frequency"}},
           Case{"heigth1", {"height1"}},
           Case{"height", {"height1", "height2"}},
           Case{"loss3", {"loss1", "loss2"}},
           Case{"Power", {"power"}},  // letters in either case are alike, but not valid
           Case{"colour", {}},
           Case{"gain", {"gain1", "gain2"}},
           Case{"x", {}},
       }) {
    // "loss3" is one edit from both loss1 and loss2, so both are given; "heigth1" is one swap from
    // height1 but two edits from height2, so only the nearer is.
    EXPECT_EQ(nearestNames(c.typed, kOptions), c.suggested) << c.typed;
  }
}

TEST(Suggestion, TheWordsOfAMessage) {
  // The text starts with a semicolon so that it can be appended to an error message.
  EXPECT_EQ(didYouMean("rnage", kCommands), "; did you mean 'range'?");
  // The prefix goes inside the quotes, before each name.
  EXPECT_EQ(didYouMean("loss", kOptions, "--"), "; did you mean '--loss1' or '--loss2'?");
  // Without a suggestion the result is empty, so it can be appended unconditionally.
  EXPECT_EQ(didYouMean("colour", kOptions, "--"), "");
}

}  // namespace
}  // namespace skaldor::link
