/*
 * Words a reach and its margin for the reader and gives the exit status that goes with them. The
 * sentences and the margin's label all take their distance from reachDistanceText, so one reach
 * reads the same in each. The margin's outcome is taken as given and picks both the sentence and
 * the status; nothing is calculated or kept between calls.
 */
#include "link/reach_report.h"

#include "link/number_text.h"
#include "link/solve.h"
#include "model/range_model.h"

namespace skaldor::link {

std::string_view reachesWord(bool reaches) {
  return reaches ? "yes" : "no";
}

std::string distanceHelp() {
  return "the distance to reach: adds the system gain it needs, the margin and whether the link "
         "reaches it; units " +
         distanceUnits();
}

std::string siteHelp(std::size_t site) {
  // `site` counts from 0 and the stations from 1, so site 0 is worded as station 1.
  return "where station " + std::to_string(site + 1) +
         " stands, in decimal degrees on WGS84; the distance is the geodesic between the sites";
}

std::string reachDistanceText(const Reach& reach, const UnitSystem& system) {
  const Distance& distance = reach.distance;
  // A typed distance keeps its own figure and unit, whatever `system` is.
  if (!reach.sites) return typedText(distance.given) + " " + std::string(distance.unit);
  // The system is recognised by its address, so an equal copy of kCalculatorUnits would pick the
  // kilometres figure.
  const bool miles = &system == &kCalculatorUnits;
  return typedText(miles ? distance.miles : distance.kilometres) + " " +
         std::string(system[Quantity::kDistance].symbol);
}

std::string sitesSentence(const Reach& reach, const UnitSystem& system) {
  if (!reach.sites) return {};
  const auto& coordinates = reach.sites->coordinates;
  return "Sites " + coordinates[0] + "," + coordinates[1] + " and " + coordinates[2] + "," +
         coordinates[3] + " are " + reachDistanceText(reach, system) + " apart";
}

std::string marginLabel(const Reach& reach, const UnitSystem& system) {
  return "Margin at " + reachDistanceText(reach, system) + " " +
         std::string(kCalculatorUnits[Quantity::kLevel].shown);
}

std::string marginSentence(const Reach& reach, const LinkMargin& margin, const UnitSystem& system) {
  const std::string distance = reachDistanceText(reach, system);
  switch (margin.outcome) {
    case MarginOutcome::kMargin:
      return marginLabel(reach, system) + " = " + shownFigure(margin.marginDb);
    case MarginOutcome::kWithinFloor:
      return "At " + distance +
             " every link reaches it: " + typedText(RangeModel::kRangeFloorMiles) + " " +
             std::string(kCalculatorUnits[Quantity::kDistance].symbol) +
             " is the range law's floor, and no link reaches less far";
    case MarginOutcome::kOutOfReach:
      break;
  }
  return "At " + distance +
         " no link reaches it, not even with the largest system gain single precision holds";
}

int reachStatus(const LinkMargin& margin) {
  switch (margin.outcome) {
    case MarginOutcome::kMargin:
      // A margin that has a figure gives 0 whatever its sign; margin.reaches plays no part.
      break;
    case MarginOutcome::kWithinFloor:
      return kAlwaysReachedStatus;
    case MarginOutcome::kOutOfReach:
      return kNeverReachedStatus;
  }
  return 0;
}

}  // namespace skaldor::link
