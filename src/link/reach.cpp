/*
 * Works out the distance a link must reach, either typed or measured between two sites. readReach
 * first settles which source applies, then siteOf resolves each site on its own, so one may come
 * from an option and the other from a row's columns. Each coordinate is read as a number before
 * plainDigits tidies its text, because the tidying counts on a text that has already been
 * accepted.
 */
#include "link/reach.h"

#include "link/usage_error.h"

namespace skaldor::link {
namespace {

// True for a text that is given but empty or all blanks; a text not given is not blank.
bool isBlank(const std::optional<std::string>& text) {
  return text && text->find_first_not_of(" \t") == std::string::npos;
}

// A coordinate read as decimal degrees, in the plain digits of its text: "+045.50" is "45.50",
// ".5" is "0.5", "-0" is "0".
std::string plainDigits(std::string_view text, double degrees) {
  // Needs at least one character besides blanks and plus signs, or `first` would be npos and
  // substr would throw.
  const std::size_t first = text.find_first_not_of(" \t+");
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  while (text.size() > 1 && text.front() == '0' && text[1] != '.') text.remove_prefix(1);
  // "45." becomes "45".
  if (text.back() == '.') text.remove_suffix(1);
  // The number decides the minus, so "-0.0" gives "0.0" while "-.25" gives "-0.25".
  std::string plain = negative && degrees != 0.0 ? "-" : "";
  if (text.front() == '.') plain += '0';
  plain += text;
  return plain;
}

// A site from its option, or from a row's two columns for it.
struct SiteSource {
  // Empty when neither the option nor both columns were given.
  std::optional<GeoPoint> point;
  std::array<std::string, 2> coordinates;
};

SiteSource siteOf(const ReachTexts& texts, std::size_t site) {
  SiteSource source;
  if (const auto& option = texts.siteOptions[site]) {
    // Read before the split at the comma, so a wrong text throws here first.
    source.point = readSite(kSiteOptions[site], *option);
    const std::size_t comma = option->find(',');
    source.coordinates = {plainDigits(option->substr(0, comma), source.point->latitude),
                          plainDigits(option->substr(comma + 1), source.point->longitude)};
    return source;
  }
  const auto& latitude = texts.coordinates[2 * site];
  const auto& longitude = texts.coordinates[2 * site + 1];
  // A column that is present but blank still goes on to readCoordinate.
  if (!latitude || !longitude) return source;
  GeoPoint point;
  point.latitude = readCoordinate(kCoordinateColumns[2 * site], *latitude, Coordinate::kLatitude);
  point.longitude =
      readCoordinate(kCoordinateColumns[2 * site + 1], *longitude, Coordinate::kLongitude);
  source.point = point;
  source.coordinates = {plainDigits(*latitude, point.latitude),
                        plainDigits(*longitude, point.longitude)};
  return source;
}

}  // namespace

std::optional<Reach> readReach(const ReachTexts& texts, const Geodesic& geodesic) {
  const bool anySiteOption = texts.siteOptions[0] || texts.siteOptions[1];
  if (texts.distance && anySiteOption) {
    // With both sites given, the message names the first.
    const std::size_t site = texts.siteOptions[0] ? 0 : 1;
    throw UsageError(ValueMistake{std::string(kDistanceName), *texts.distance,
                                  "not with --" + std::string(kSiteOptions[site]) +
                                      ", which gives the distance between the sites"});
  }
  if (texts.distance) {
    if (isBlank(texts.distance)) return std::nullopt;  // a row without a distance
    // Returns before any coordinate column is looked at.
    return Reach{readDistance(kDistanceName, *texts.distance), std::nullopt};
  }
  // A row whose own coordinates are all empty has no sites.
  bool anyColumn = false;
  // Columns not given count as blank here, so anyColumn is needed to tell a row of empty columns
  // from no columns at all.
  bool allBlank = true;
  for (const auto& coordinate : texts.coordinates) {
    anyColumn = anyColumn || coordinate.has_value();
    allBlank = allBlank && (!coordinate || isBlank(coordinate));
  }
  if (anyColumn && allBlank) return std::nullopt;
  if (!anySiteOption && !anyColumn) return std::nullopt;
  const SiteSource site1 = siteOf(texts, 0);
  const SiteSource site2 = siteOf(texts, 1);
  if (!site1.point || !site2.point) {
    const std::size_t given = site1.point ? 0 : 1;
    const std::size_t missing = 1 - given;
    // Only sites given as options can be one short: the columns come in pairs.
    throw UsageError(
        ValueMistake{std::string(kSiteOptions[given]), texts.siteOptions[given].value_or(""),
                     "needs --" + std::string(kSiteOptions[missing]) + " too, or the columns " +
                         std::string(kCoordinateColumns[2 * missing]) + " and " +
                         std::string(kCoordinateColumns[2 * missing + 1])});
  }
  SitesWithTexts sites{
      {*site1.point, *site2.point},
      {site1.coordinates[0], site1.coordinates[1], site2.coordinates[0], site2.coordinates[1]}};
  // Measured before the return, which moves `sites` away.
  const Distance distance = distanceInMiles(milesBetween(geodesic, sites.sites));
  return Reach{distance, std::move(sites)};
}

}  // namespace skaldor::link
