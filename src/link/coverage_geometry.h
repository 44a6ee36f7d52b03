#pragma once
// The shapes a map of a link's coverage draws, in longitude and latitude as RFC 7946 lays them
// out: the circle of the range around a station, and the geodesic between the two stations. A
// shape that crosses the antimeridian is cut there in two, so that no part spans it; a circle
// around a pole is closed along the antimeridian to the pole.

#include <cstddef>
#include <vector>

#include "link/geodesic.h"

namespace skaldor::link {

// Longitude first, then latitude, in degrees; a longitude within -180 to 180.
struct Position {
  double longitude = 0.0;
  double latitude = 0.0;
};

// Positions in order; a polygon's ring ends on its first position.
using Path = std::vector<Position>;

// Points around a circle: enough that the polygon lies within a few parts in ten thousand of the
// circle's radius.
inline constexpr std::size_t kCirclePoints = 128;

// The circle of the places `metres` from `centre` along geodesics, as polygons of one ring each,
// counterclockwise: one, or two where it crosses the antimeridian. `metres` is at most
// kHalfMeridianMetres. Fills `polygons`, reusing its room.
void rangeCircle(const Geodesic& geodesic, GeoPoint centre, double metres,
                 std::vector<Path>& polygons);

// The geodesic from one place to another as lines: one, or two where it crosses the
// antimeridian. Fills `lines`, reusing its room.
void geodesicLine(const Geodesic& geodesic, GeoPoint from, GeoPoint to, std::vector<Path>& lines);

}  // namespace skaldor::link
