#pragma once
// Where the two stations stand: each as LAT,LON in decimal degrees on WGS84 (--site1 45.5,-122.6),
// or a file of links' columns lat1, lon1, lat2 and lon2; and the distance between them along the
// geodesic.

#include <string_view>

#include "link/geodesic.h"

namespace skaldor::link {

struct Sites {
  GeoPoint site1;  // station 1's (height1, gain1, loss1)
  GeoPoint site2;
};

// Which coordinate a text gives.
enum class Coordinate { kLatitude, kLongitude };

// "latitude" or "longitude".
std::string_view coordinateWords(Coordinate coordinate);

// A latitude (-90 to 90) or longitude (-180 to 180) in decimal degrees: an optional sign, digits
// and an optional decimal point, blanks around it allowed. Throws UsageError naming `subject`'s
// option or column and the text.
double readCoordinate(std::string_view name, std::string_view text, Coordinate coordinate);

// "45.5,-122.6": a latitude, a comma and a longitude. Throws UsageError naming the option.
GeoPoint readSite(std::string_view option, std::string_view text);

// The geodesic distance between the sites in miles, the float nearest to it.
float milesBetween(const Geodesic& geodesic, const Sites& sites);

}  // namespace skaldor::link
