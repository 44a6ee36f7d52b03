#pragma once
// Does the link reach a place: the distance it is asked to reach, typed (--distance, a file's
// distance column) or the geodesic between its two sites (--site1 and --site2, a file's lat1,
// lon1, lat2 and lon2 columns); the margin at that distance is one of the link's figures.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "link/distance.h"
#include "link/geodesic.h"
#include "link/sites.h"

namespace skaldor::link {

// The option and the column of a typed distance.
inline constexpr std::string_view kDistanceName = "distance";
// The options of the two sites, and the columns of their coordinates.
inline constexpr std::array<std::string_view, 2> kSiteOptions = {"site1", "site2"};
inline constexpr std::array<std::string_view, 4> kCoordinateColumns = {"lat1", "lon1", "lat2",
                                                                       "lon2"};

struct SitesWithTexts {
  Sites sites;
  // lat1, lon1, lat2 and lon2 in plain decimal digits, as JSON and CSV write them ("45.5",
  // "-0.25"): the value typed, without a plus sign or leading zeros.
  std::array<std::string, 4> coordinates;
};

struct Reach {
  Distance distance;
  std::optional<SitesWithTexts> sites;  // when the distance is the one between them
};

// What a link was given to say where it must reach; none of it for a link asked nothing.
struct ReachTexts {
  std::optional<std::string> distance;
  std::array<std::optional<std::string>, 2> siteOptions;  // --site1, --site2
  std::array<std::optional<std::string>, 4> coordinates;  // a row's lat1, lon1, lat2, lon2
};

// The distance to reach, or none when the texts give none (a file's row whose distance, or whose
// coordinates, are all empty gives none). Throws UsageError for a value that is wrong, a distance
// given with sites, and one site without the other.
std::optional<Reach> readReach(const ReachTexts& texts, const Geodesic& geodesic);

}  // namespace skaldor::link
