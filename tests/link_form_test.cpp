// The web page's link form: the command line's figures, reasons and CSV from the fields' texts.
#include "web/link_form.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/wgs84_geodesic.h"

namespace skaldor::web {
namespace {

// The example link, as a new form's fields hold it.
FieldTexts example() {
  // Texts are stored by the field's number, and the tests below use the same index to change a
  // text and to read its gain or reason: 1 is the power, 9 the terrain.
  FieldTexts texts;
  for (const FormField& field : formFields()) {
    texts[static_cast<std::size_t>(field.number)] = field.example;
  }
  return texts;
}

TEST(LinkForm, TheFieldsAreTheCommandLinesOptionsWithTheScreensLabels) {
  const std::vector<FormField> fields = formFields();
  // Stops the test before the indexing below could run past the end of a shorter list.
  ASSERT_EQ(fields.size(), 11u);
  EXPECT_EQ(fields[0].option, "frequency");
  EXPECT_EQ(fields[0].label, "Frequency (MHz.)");
  EXPECT_EQ(fields[1].option, "power");
  EXPECT_EQ(fields[1].label, "Xmtr #1: Power Out (W.)");
  EXPECT_EQ(fields[1].unit, "W");
  EXPECT_EQ(fields[5].label, "Sta #1: Coax Loss (Db.)");
  EXPECT_EQ(fields[9].label, "Terrain (C/S/R) (dB.)");
  EXPECT_EQ(fields[9].unit, "");
  EXPECT_TRUE(fields[8].sweepable);
  EXPECT_FALSE(fields[10].sweepable);
  EXPECT_EQ(resultNames().range, "Range (mi.)");
  EXPECT_EQ(resultNames().additionalGain, "Add'l Gain Req'd (dB.)");
}

TEST(LinkForm, TheExampleLinkHasTheScreensFigures) {
  const LinkOutcome link = workOutLink(example());
  // Without computed the figures are blank, so the checks below would say little; the test ends
  // here instead.
  ASSERT_TRUE(link.computed);
  EXPECT_EQ(link.gain[1], "14.0");
  EXPECT_EQ(link.gain[5], "-2.0");
  EXPECT_EQ(link.gain[10], "-3.0");
  EXPECT_EQ(link.gain[0], "");  // the frequency has none
  EXPECT_EQ(link.systemGain, "67.6");
  EXPECT_EQ(link.range, "19.1");
  EXPECT_EQ(link.additionalGain, "");  // the link has margin
  for (const std::string& reason : link.reason) EXPECT_EQ(reason, "");
}

// A link too weak for its needs is still a computed result, not a refusal: the range falls to 0.2,
// the floor of the range law, and the additional gain, blank for a link with margin, is filled in.
TEST(LinkForm, AWeakLinkShowsTheAdditionalGain) {
  FieldTexts texts = example();
  texts[1] = "1e-3";
  texts[2] = "50";
  const LinkOutcome link = workOutLink(texts);
  ASSERT_TRUE(link.computed);
  EXPECT_EQ(link.range, "0.2");
  EXPECT_FALSE(link.additionalGain.empty());
}

// Fields are judged one by one, so several refusals show at once and an accepted field keeps its
// gain, while the link's own figures need every field. 1E39 is refused because the largest float
// is about 3.4E38.
TEST(LinkForm, ARefusedValueHasTheCommandLinesReasonBesideItAndNoFiguresAreShown) {
  FieldTexts texts = example();
  texts[0] = "0";
  texts[1] = "-5";
  texts[2] = "abc";
  texts[3] = "1E39";
  texts[9] = "x";
  texts[6] = "";  // not yet filled in: no reason
  const LinkOutcome link = workOutLink(texts);
  EXPECT_FALSE(link.computed);
  EXPECT_EQ(link.range, "");
  EXPECT_EQ(link.reason[0], "must be more than 0 MHz");
  EXPECT_EQ(link.reason[1], "must be more than 0 W; in dBm, write -5dBm");
  EXPECT_EQ(link.reason[2], "not a number");
  EXPECT_EQ(link.reason[3], "it is too large for single precision (3.4E+38 or more)");
  EXPECT_EQ(link.reason[9], "must be C, S or R");
  EXPECT_EQ(link.reason[6], "");
  EXPECT_EQ(link.gain[1], "");
  EXPECT_EQ(link.gain[4], "3.0");  // a taken value shows its gain all the same
}

TEST(LinkForm, ALinkWhoseFiguresOverflowSaysWhyAsTheCommandLineDoes) {
  FieldTexts texts = example();
  // Each value is below the largest float, so neither field is refused by itself, but together
  // they make 6E38. The reason therefore belongs to the link and not to a field.
  texts[4] = "3E38";
  texts[7] = "3E38";
  const LinkOutcome link = workOutLink(texts);
  EXPECT_FALSE(link.computed);
  EXPECT_NE(link.linkReason.find("too large"), std::string::npos) << link.linkReason;
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // message begins with --gain.
  EXPECT_EQ(link.linkReason.rfind("--gain", 0), 0u) << link.linkReason;
}

TEST(LinkForm, TheSweepHasTheCommandLinesColumnsAndMistakes) {
  FieldTexts texts = example();
  // The sweep takes the option to vary, then the first value, the last value and the step, all as
  // typed text.
  const SweepOutcome sweep = workOutSweep(texts, {"height2", "10", "200", "10"});
  EXPECT_EQ(sweep.reason, "");
  // Byte for byte the command line's: the browser tests hold it against skaldor sweep.
  EXPECT_EQ(sweep.csv.substr(0, sweep.csv.find("\r\n")),
            "height2,height2_gain_shown,height2_gain,system_gain_shown,system_gain,range_shown,"
            "range,range_km_shown,range_km,additional_gain_shown,additional_gain");

  EXPECT_EQ(workOutSweep(texts, {"height2", "10", "200", "0"}).reason, "--step 0: must not be 0");
  texts[1] = "";
  // An empty field counts as an option not given, so the sweep names it, whereas workOutLink
  // leaves it without a reason.
  EXPECT_EQ(workOutSweep(texts, {"height2", "10", "200", "10"}).reason,
            "--power: required option missing");
  EXPECT_EQ(workOutSweep(texts, {"terrain", "1", "2", "1"}).csv, "");
}

}  // namespace
}  // namespace skaldor::web

namespace skaldor::web {
namespace {

TEST(LinkForm, EachFieldHasItsHelpUnitsAndLettersFromTheDeclarations) {
  const std::vector<FormField> fields = formFields();
  EXPECT_EQ(fields[1].help,
            "transmitter power out in watts, more than 0; units W, mW, kW, dBm or dBW");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(fields[1].units, (std::vector<std::string_view>{"W", "mW", "kW", "dBm", "dBW"}));
  EXPECT_EQ(fields[3].units, (std::vector<std::string_view>{"ft", "m"}));
  EXPECT_TRUE(fields[9].units.empty());
  ASSERT_EQ(fields[9].letters.size(), 3u);
  EXPECT_EQ(fields[9].letters[2].letter, "R");
  EXPECT_EQ(fields[9].letters[2].word, "Rural");
  EXPECT_EQ(fields[10].letters[0].word, "Mountains");
  EXPECT_EQ(resultNames().rangeKm, "Range (km.)");
  EXPECT_EQ(rangeUnits(), (std::vector<std::string_view>{"mi", "km"}));
  const std::vector<SweepColumn> columns = sweepColumns();
  ASSERT_EQ(columns.size(), 5u);
  // This is a suffix: put after the swept option it names the CSV column, so height2 gives
  // height2_gain_shown.
  EXPECT_EQ(columns[0].csvName, "_gain_shown");
  EXPECT_EQ(columns[3].label, "Range (km.)");
}

TEST(LinkForm, TheRangeInKilometresAndASolveAreTheCommandLines) {
  FieldTexts texts = {"146", "25", "0.3", "50", "3", "2", "20", "0", "1", "S", "A"};
  // The same length as 19.1 miles: 19.1 x 1.609344 is 30.74, shown as 30.7.
  EXPECT_EQ(workOutLink(texts).rangeKm, "30.7");
  const SolveOutcome found = workOutSolve(texts, "power", "25");
  EXPECT_FALSE(found.mistake);
  EXPECT_EQ(found.status, 0);
  // The first substr takes the header line; the second cuts it to 45 characters, which ends inside
  // a column name.
  EXPECT_EQ(found.csv.substr(0, found.csv.find("\r\n")).substr(0, 45),
            "solved,bound,target_range,solved_value,short_");
  // A target below the 0.2 mile floor gets status 4, the same status as a distance below the floor
  // in the reach test further down.
  EXPECT_EQ(workOutSolve(texts, "power", "0.001").status, 4);
  EXPECT_EQ(workOutSolve(texts, "power", "2500").status, 3);
  const SolveOutcome refused = workOutSolve(texts, "power", "abc");
  // A target that cannot be read is a mistake with a reason, which a solve that ran does not have.
  EXPECT_TRUE(refused.mistake);
  EXPECT_EQ(refused.reason.substr(0, 12), "--range abc:");
}

// The distance and sites fields: the command line's margin, its words and statuses, and its
// refusals beside the fields they are about.
struct ReachCase {
  // Holds three texts: the distance, the first site and the second site. A case fills in either
  // the distance or both sites.
  ReachTexts texts;
  std::string sites;
  std::string marginLabel;
  std::string margin;
  std::string words;
  std::string reaches;
  int status;
};

TEST(LinkForm, TheMarginAtADistanceOrBetweenSitesIsTheCommandLines) {
  const std::string floor =
      " every link reaches it: 0.2 mi is the range law's floor, and no link reaches less far";
  // The example link reaches 19.1 mi, so 25 mi has a negative margin and 20 km, about 12.4 mi, a
  // positive one. Below the 0.2 mi floor there is no margin to show, so words replace label and
  // figure and the status is 4. Sites are echoed without a plus sign or leading zeros but with
  // their trailing zeros: +045.50 becomes 45.50.
  const std::vector<ReachCase> cases = {
      {{"25", "", ""}, "", "Margin at 25 mi (dB.)", "-11.7", "", "no", 0},
      {{"20km", "", ""}, "", "Margin at 20 km (dB.)", "13.2", "", "yes", 0},
      {{"0.1", "", ""}, "", "", "", "At 0.1 mi" + floor, "yes", 4},
      {{"", "45.5,-122.6", "45.6,-122.3"},
       "Sites 45.5,-122.6 and 45.6,-122.3 are 16.11178 mi apart",
       "Margin at 16.11178 mi (dB.)",
       "5.9",
       "",
       "yes",
       0},
      {{"", "+045.50,-122.6", "45.5,-122.60"},
       "Sites 45.50,-122.6 and 45.5,-122.60 are 0 mi apart",
       "",
       "",
       "At 0 mi" + floor,
       "yes",
       4},
  };
  for (const ReachCase& want : cases) {
    const LinkOutcome link = workOutLink(example(), want.texts, cli::wgs84Geodesic());
    ASSERT_TRUE(link.computed) << want.texts[0] << want.texts[1];
    const ReachOutcome& reach = link.reach;
    EXPECT_TRUE(reach.asked);
    EXPECT_EQ(reach.sites, want.sites);
    EXPECT_EQ(reach.marginLabel, want.marginLabel);
    EXPECT_EQ(reach.margin, want.margin);
    EXPECT_EQ(reach.words, want.words);
    EXPECT_EQ(reach.reachesLabel, "Reaches");
    EXPECT_EQ(reach.reaches, want.reaches);
    EXPECT_EQ(reach.status, want.status);
    for (const std::string& reason : reach.reason) EXPECT_EQ(reason, "");
  }
  // With the three fields empty no reach question was asked, which is not a mistake.
  EXPECT_FALSE(workOutLink(example(), {"", "", ""}, cli::wgs84Geodesic()).reach.asked);
}

TEST(LinkForm, ARefusedDistanceOrSiteHasTheCommandLinesReasonBesideItsField) {
  // Reasons stand at the index of the field they concern. Two bad sites are both reported, a lone
  // site carries the complaint about its missing partner, and a distance given along with a site
  // is the one refused, naming the first site that is filled in.
  const std::vector<std::pair<ReachTexts, std::array<std::string, kReachFieldCount>>> cases = {
      {{"0", "", ""}, {"must be more than 0 mi", "", ""}},
      {{"5W", "", ""}, {"W is not a unit of length (mi, km, m or ft)", "", ""}},
      {{"", "91,0", "1,200"},
       {"", "latitude 91 is not between -90 and 90", "longitude 200 is not between -180 and 180"}},
      {{"", "1", ""}, {"", "needs a latitude and a longitude in decimal degrees, as LAT,LON", ""}},
      {{"", "1,1", ""}, {"", "needs --site2 too, or the columns lat2 and lon2", ""}},
      {{"", "", "1,1"}, {"", "", "needs --site1 too, or the columns lat1 and lon1"}},
      {{"25km", "0,0", "0,1"},
       {"not with --site1, which gives the distance between the sites", "", ""}},
      {{"25km", "", "0,1"},
       {"not with --site2, which gives the distance between the sites", "", ""}},
  };
  for (const auto& [texts, reasons] : cases) {
    const LinkOutcome link = workOutLink(example(), texts, cli::wgs84Geodesic());
    // A refused reach field holds back the link's own figures and the map too, although the
    // example's other fields are all acceptable.
    EXPECT_FALSE(link.computed) << texts[0] << texts[1] << texts[2];
    EXPECT_FALSE(link.reach.asked);
    EXPECT_EQ(link.reach.reason, reasons);
    EXPECT_EQ(workOutMap(example(), texts, cli::wgs84Geodesic(), "geojson"), "");
  }
}

TEST(LinkForm, TheMapsAreOfferedInTheCommandLinesFormats) {
  const std::vector<MapFormat> formats = mapFormats();
  ASSERT_EQ(formats.size(), 2u);
  EXPECT_EQ(formats[0].name, "geojson");
  EXPECT_EQ(formats[1].name, "kml");
  const ReachTexts sites = {"", "45.5,-122.6", "45.6,-122.3"};
  const std::string geojson = workOutMap(example(), sites, cli::wgs84Geodesic(), "geojson");
  // Thirty characters end at the f that opens the next member's name, enough to fix the document
  // type and the compact layout.
  EXPECT_EQ(geojson.substr(0, 30), R"({"type":"FeatureCollection","f)");
  EXPECT_NE(geojson.find("\"Polygon\""), std::string::npos);
  const std::string kml = workOutMap(example(), sites, cli::wgs84Geodesic(), "kml");
  EXPECT_EQ(kml.substr(0, 5), "<?xml");
  EXPECT_NE(kml.find("<LineString>"), std::string::npos);
  // An unknown format and an unfinished form both give an empty text, so a caller can test for
  // that alone.
  EXPECT_EQ(workOutMap(example(), sites, cli::wgs84Geodesic(), "csv"), "");
  FieldTexts unfinished = example();
  unfinished[1] = "";
  EXPECT_EQ(workOutMap(unfinished, sites, cli::wgs84Geodesic(), "kml"), "");
}

}  // namespace
}  // namespace skaldor::web
