// The facts the build writes for the pages' scripts: a script whose constant is JSON that a real
// parser reads, with the program's own numbers and the form's fields in the command line's order.
#include "web/page_facts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "console/text_screen.h"

namespace skaldor::web {
namespace {

nlohmann::json facts() {
  const std::string script = pageFactsScript();
  const std::string start = "const skaldorFacts = ";
  const std::size_t at = script.find(start);
  EXPECT_NE(at, std::string::npos);
  std::string json = script.substr(at + start.size());
  EXPECT_EQ(json.substr(json.size() - 2), ";\n");
  return nlohmann::json::parse(json.substr(0, json.size() - 2));
}

TEST(PageFacts, TheScriptHoldsTheProgramsNumbersAndTheForm) {
  const nlohmann::json all = facts();
  EXPECT_EQ(all["screen"]["rows"], TextScreen::kRows);
  EXPECT_EQ(all["screen"]["columns"], TextScreen::kColumns);
  EXPECT_EQ(all["modifiers"]["shift"], 4);
  EXPECT_EQ(all["runStates"]["ended"], 1);
  EXPECT_EQ(all["leaveScreenKey"], "F6");
  EXPECT_EQ(all["form"]["fields"].size(), 11u);
  EXPECT_EQ(all["form"]["fields"][1]["option"], "power");
  EXPECT_EQ(all["form"]["fields"][1]["label"], "Xmtr #1: Power Out (W.)");
  EXPECT_EQ(all["form"]["rangeUnit"], "mi");
  bool keepsFind = false;
  for (const auto& kept : all["browserKeys"]) keepsFind = keepsFind || kept["keys"] == "Ctrl+F";
  EXPECT_TRUE(keepsFind);
}

}  // namespace
}  // namespace skaldor::web
