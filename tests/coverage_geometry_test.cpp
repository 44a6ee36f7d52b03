// The shapes of a coverage map: a circle's points at its radius from the centre, cut at the
// antimeridian or closed to a pole, and the line between two stations cut where it crosses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cli/wgs84_geodesic.h"
#include "link/coverage_geometry.h"
#include "link/geodesic.h"
#include "link/sites.h"

namespace skaldor::link {
namespace {

const Geodesic& wgs84() {
  return cli::wgs84Geodesic();
}

bool closed(const Path& ring) {
  // The smallest ring is a triangle with its first point repeated, hence four. The ends are
  // compared exactly, so the last point must be a copy of the first and not a recomputed
  // neighbour.
  return ring.size() >= 4 && ring.front().longitude == ring.back().longitude &&
         ring.front().latitude == ring.back().latitude;
}

// Twice the signed area in square degrees: positive for a counterclockwise ring.
double signedArea(const Path& ring) {
  // The shoelace sum, on longitude and latitude taken as flat x and y. The ring must be closed, as
  // the loop does not wrap around. A unit square run counterclockwise from the origin gives 0 + 1
  // + 1 + 0 = 2, twice its area.
  double area = 0.0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    area += ring[i].longitude * ring[i + 1].latitude - ring[i + 1].longitude * ring[i].latitude;
  }
  return area;
}

bool withinTheMap(const Path& path) {
  // Both edges belong to the map, since cut paths end exactly on them. A NaN coordinate fails the
  // comparisons too.
  return std::all_of(path.begin(), path.end(), [](const Position& p) {
    return p.longitude >= -180.0 && p.longitude <= 180.0 && p.latitude >= -90.0 &&
           p.latitude <= 90.0;
  });
}

struct CircleCase {
  const char* what;
  // Latitude comes first here, while the paths name their longitude and latitude.
  GeoPoint centre;
  double metres;
  std::size_t polygons;
  bool aroundPole;
};

TEST(RangeCircle, LiesAtTheRadiusAndIsCutOrClosedAsTheMapNeeds) {
  // The last radius falls about 2 km short of the distance from the equator to a pole. That circle
  // therefore passes just beside both poles without enclosing either, and is merely cut at the
  // antimeridian.
  const std::vector<CircleCase> cases = {
      {"a link's range", {45.5, -122.6}, 40233.6, 1, false},
      {"across the antimeridian, west side", {-16.5, 179.9}, 80000.0, 2, false},
      {"across the antimeridian, east side", {52.0, -179.5}, 120000.0, 2, false},
      {"around the north pole", {89.2, 30.0}, 200000.0, 1, true},
      {"around the south pole", {-85.0, -60.0}, 900000.0, 1, true},
      {"at the north pole itself", {90.0, 0.0}, 50000.0, 1, true},
      {"a quarter of the globe", {0.0, 150.0}, 10000000.0, 2, false},
  };
  std::vector<Path> polygons;
  for (const CircleCase& c : cases) {
    // The same vector serves all cases, so the counts below also require each call to replace what
    // the last one left.
    rangeCircle(wgs84(), c.centre, c.metres, polygons);
    ASSERT_EQ(polygons.size(), c.polygons) << c.what;
    std::size_t points = 0;
    for (const Path& ring : polygons) {
      EXPECT_TRUE(closed(ring)) << c.what;
      EXPECT_TRUE(withinTheMap(ring)) << c.what;
      EXPECT_GT(signedArea(ring), 0.0) << c.what << ": counterclockwise";
      for (const Position& p : ring) {
        if (std::fabs(p.latitude) == 90.0) continue;  // the corners closing it to the pole
        // Where the map's edge cuts the circle, between two of its points, the edge's straight
        // line lies a little inside it.
        const bool onTheCut = std::fabs(p.longitude) == 180.0;
        // The distance is measured back from the centre, which checks the points independently of
        // how they were laid out.
        const double metres = wgs84().inverse(c.centre, {p.latitude, p.longitude}).metres;
        // The tolerance scales with the radius: for 40 km it is 0.04 mm, or 400 m on the cut.
        EXPECT_NEAR(metres, c.metres, c.metres * (onTheCut ? 1e-2 : 1e-9)) << c.what;
        ++points;
      }
    }
    // Counted over all the pieces together, so cutting a circle may add points but not lose any.
    EXPECT_GE(points, kCirclePoints) << c.what;
    if (c.aroundPole) {
      const double pole = c.centre.latitude > 0 ? 90.0 : -90.0;
      const Path& ring = polygons.front();
      // A circle around a pole crosses the map from edge to edge, and two corners exactly on the
      // pole's latitude close it. The ring must not start at one of them, or its repeated end
      // would make three.
      EXPECT_EQ(std::count_if(ring.begin(), ring.end(),
                              [&](const Position& p) { return p.latitude == pole; }),
                2)
          << c.what;
    }
  }
}

TEST(GeodesicLine, RunsAlongTheGeodesicAndIsCutAtTheAntimeridian) {
  std::vector<Path> lines;
  // The short way from 170 to -175 degrees runs 15 degrees eastward over the antimeridian.
  geodesicLine(wgs84(), {10.0, 170.0}, {-5.0, -175.0}, lines);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0].back().longitude, 180.0);
  EXPECT_EQ(lines[1].front().longitude, -180.0);
  // The two ends at 180 and -180 are one place on the globe, so their latitudes must agree
  // exactly.
  EXPECT_EQ(lines[0].back().latitude, lines[1].front().latitude);
  EXPECT_EQ(lines[0].front().longitude, 170.0);
  EXPECT_EQ(lines[1].back().longitude, -175.0);
  for (const Path& line : lines) EXPECT_TRUE(withinTheMap(line));

  geodesicLine(wgs84(), {45.5, -122.6}, {45.0, -122.0}, lines);
  ASSERT_EQ(lines.size(), 1U);
  // So short a line gets no points between its ends.
  EXPECT_EQ(lines[0].size(), 2U);
  // Points of a long line lie on the geodesic: as far from both ends as the whole.
  geodesicLine(wgs84(), {51.5, 0.0}, {40.7, -74.0}, lines);
  ASSERT_EQ(lines.size(), 1U);
  const double whole = wgs84().inverse({51.5, 0.0}, {40.7, -74.0}).metres;
  for (const Position& p : lines[0]) {
    const GeoPoint point{p.latitude, p.longitude};
    // The two distances add up to the whole just when the point is on the geodesic; a point off it
    // makes a detour. The tolerance is a millimetre.
    EXPECT_NEAR(
        wgs84().inverse({51.5, 0.0}, point).metres + wgs84().inverse(point, {40.7, -74.0}).metres,
        whole, 1e-3);
  }
}

TEST(Sites, CoordinatesAreReadOrRefusedNamingTheValue) {
  // Blanks around either number are ignored.
  const GeoPoint site = readSite("site1", " 45.5 , -122.60 ");
  EXPECT_EQ(site.latitude, 45.5);
  EXPECT_EQ(site.longitude, -122.6);
  // A plus sign is accepted, and the limits themselves are in range.
  EXPECT_EQ(readSite("site2", "+90,180").latitude, 90.0);
  struct Refused {
    const char* text;
    const char* message;
  };
  // Exponents and nan are refused although common number parsers take them. The message repeats
  // the value as it was typed, with '' for an empty one.
  const std::vector<Refused> refused = {
      {"45.5", "--site1 45.5: needs a latitude and a longitude in decimal degrees, as LAT,LON"},
      {"1,2,3", "--site1 1,2,3: needs a latitude and a longitude in decimal degrees, as LAT,LON"},
      {"90.5,0", "--site1 90.5,0: latitude 90.5 is not between -90 and 90"},
      {"0,-180.01", "--site1 0,-180.01: longitude -180.01 is not between -180 and 180"},
      {"north,0", "--site1 north,0: latitude north is not a number of degrees"},
      {"1e1,0", "--site1 1e1,0: latitude 1e1 is not a number of degrees"},
      {"0,", "--site1 0,: longitude '' is not a number of degrees"},
      {"nan,0", "--site1 nan,0: latitude nan is not a number of degrees"},
  };
  for (const Refused& r : refused) {
    try {
      readSite("site1", r.text);
      // Reached when nothing was thrown; it records the failure and lets the remaining texts be
      // tried.
      ADD_FAILURE() << r.text << " was read";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), r.message);
    }
  }
}

}  // namespace
}  // namespace skaldor::link
