#pragma once
// What every front end says of a link asked to reach a distance: the sites and the distance
// between them, the margin at the distance in the screen's figures ("Margin at 25 mi (dB.) =
// 4.2"), the words where every link or none reaches it, and the exit status that goes with them.
// The command line's text and the web page's form both word it from here.

#include <string>
#include <string_view>

#include "link/reach.h"
#include "model/link_margin.h"
#include "model/units.h"

namespace skaldor::link {

// The title of whether a link reaches the distance, and its two answers.
inline constexpr std::string_view kReachesTitle = "Reaches";
std::string_view reachesWord(bool reaches);  // "yes" or "no"

// The help of --distance and of --site1 (0) and --site2 (1).
std::string distanceHelp();
std::string siteHelp(std::size_t site);

// "25 mi" as typed, "40 km"; the distance between sites in `system`'s unit of distance.
std::string reachDistanceText(const Reach& reach, const UnitSystem& system);

// "Sites 45.5,-122.6 and 45.6,-122.5 are 15.4 mi apart"; empty for a reach without sites.
std::string sitesSentence(const Reach& reach, const UnitSystem& system);

// "Margin at 25 mi (dB.)": the label of the margin's figure.
std::string marginLabel(const Reach& reach, const UnitSystem& system);

// The margin's line: the label, " = " and the figure in the screen's form; or, where every link
// or none reaches the distance, the sentence that says so.
std::string marginSentence(const Reach& reach, const LinkMargin& margin, const UnitSystem& system);

// The exit status of a link with this margin: 0, or as solve's for a range that every value
// (kAlwaysReachedStatus) or none (kNeverReachedStatus) reaches.
int reachStatus(const LinkMargin& margin);

}  // namespace skaldor::link
