#include "link/coverage_geometry.h"

#include <algorithm>
#include <cmath>

namespace skaldor::link {
namespace {

constexpr double kHalfTurn = 180.0;
constexpr double kTurn = 360.0;
constexpr double kPoleLatitude = 90.0;

// A longitude difference as the shorter way round: within -180 to 180.
double shorterWay(double difference) {
  return std::remainder(difference, kTurn);
}

// The point where the straight segment from a to b (in longitude and latitude, as RFC 7946 draws
// its edges) meets the meridian `longitude`, which lies strictly between theirs.
Position meeting(const Position& a, const Position& b, double longitude) {
  const double t = (longitude - a.longitude) / (b.longitude - a.longitude);
  return {longitude, a.latitude + t * (b.latitude - a.latitude)};
}

// Longitudes that run on without a jump from one position to the next; the first kept.
void unwrap(Path& path) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    path[i].longitude =
        path[i - 1].longitude + shorterWay(path[i].longitude - path[i - 1].longitude);
  }
}

// The part of a closed ring on one side of a meridian (Sutherland and Hodgman's clipping),
// shifted by `shift` degrees of longitude; empty when nothing is left.
Path clipped(const Path& ring, double meridian, bool west, double shift) {
  Path part;
  const auto inside = [&](const Position& p) {
    return west ? p.longitude <= meridian : p.longitude >= meridian;
  };
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const Position& a = ring[i];
    const Position& b = ring[i + 1];
    if (inside(a)) part.push_back(a);
    if ((a.longitude - meridian) * (b.longitude - meridian) < 0.0) {
      part.push_back(meeting(a, b, meridian));
    }
  }
  if (part.size() < 3) return {};
  for (Position& p : part) p.longitude += shift;
  part.push_back(part.front());
  return part;
}

// The positions around the circle, counterclockwise (azimuths from north falling), longitudes
// unwrapped from the first.
void circlePoints(const Geodesic& geodesic, GeoPoint centre, double metres, Path& ring) {
  ring.clear();
  for (std::size_t k = 0; k < kCirclePoints; ++k) {
    const double azimuth = kTurn - kTurn * static_cast<double>(k) / kCirclePoints;
    const GeoPoint point = geodesic.direct(centre, azimuth, metres);
    ring.push_back({point.longitude, point.latitude});
  }
  unwrap(ring);
}

// A ring that winds once round a pole (`turns` +1 for the north, -1 for the south): its path from
// the antimeridian all the way round to it again, closed along the antimeridian to the pole.
Path aroundPole(const Path& ring, double turns) {
  const double start = turns * kHalfTurn;  // where the path first meets the antimeridian
  // Two rounds of the ring, so that a whole one lies between the two meetings.
  Path twice(ring);
  for (const Position& p : ring) twice.push_back({p.longitude + turns * kTurn, p.latitude});
  twice.push_back({ring.front().longitude + 2 * turns * kTurn, ring.front().latitude});
  Path polygon;
  const double end = start + turns * kTurn;
  const auto past = [&](double longitude, double line) {
    return turns > 0 ? longitude >= line : longitude <= line;
  };
  for (std::size_t i = 0; i + 1 < twice.size(); ++i) {
    const Position& a = twice[i];
    const Position& b = twice[i + 1];
    if (polygon.empty()) {
      if (past(a.longitude, start) && a.longitude == start) {
        polygon.push_back(a);
      } else if (!past(a.longitude, start) && past(b.longitude, start)) {
        polygon.push_back(b.longitude == start ? b : meeting(a, b, start));
        if (b.longitude == start) continue;
      } else {
        continue;
      }
    }
    if (past(b.longitude, end)) {
      polygon.push_back(b.longitude == end ? b : meeting(a, b, end));
      break;
    }
    polygon.push_back(b);
  }
  for (Position& p : polygon) p.longitude -= turns * kTurn;
  const double pole = turns * kPoleLatitude;
  polygon.push_back({turns * kHalfTurn, pole});
  polygon.push_back({-turns * kHalfTurn, pole});
  polygon.push_back(polygon.front());
  return polygon;
}

}  // namespace

void rangeCircle(const Geodesic& geodesic, GeoPoint centre, double metres,
                 std::vector<Path>& polygons) {
  polygons.clear();
  Path ring;
  circlePoints(geodesic, centre, metres, ring);
  // Back to the first position: a whole turn when the circle goes round a pole.
  const double winding = ring.back().longitude +
                         shorterWay(ring.front().longitude - ring.back().longitude) -
                         ring.front().longitude;
  if (std::fabs(winding) > kHalfTurn) {
    polygons.push_back(aroundPole(ring, winding > 0 ? 1.0 : -1.0));
    return;
  }
  ring.push_back(ring.front());
  const auto [west, east] = std::minmax_element(
      ring.begin(), ring.end(),
      [](const Position& a, const Position& b) { return a.longitude < b.longitude; });
  if (east->longitude > kHalfTurn) {
    polygons.push_back(clipped(ring, kHalfTurn, true, 0.0));
    polygons.push_back(clipped(ring, kHalfTurn, false, -kTurn));
  } else if (west->longitude < -kHalfTurn) {
    polygons.push_back(clipped(ring, -kHalfTurn, false, 0.0));
    polygons.push_back(clipped(ring, -kHalfTurn, true, kTurn));
  } else {
    polygons.push_back(std::move(ring));
  }
  polygons.erase(std::remove_if(polygons.begin(), polygons.end(),
                                [](const Path& polygon) { return polygon.empty(); }),
                 polygons.end());
}

void geodesicLine(const Geodesic& geodesic, GeoPoint from, GeoPoint to, std::vector<Path>& lines) {
  lines.clear();
  // A point every 100 km or so, at most 64 segments: a long geodesic curves on the map.
  constexpr double kSegmentMetres = 100000.0;
  constexpr double kMostSegments = 64.0;
  const GeodesicPath path = geodesic.inverse(from, to);
  const double segments = std::clamp(std::ceil(path.metres / kSegmentMetres), 1.0, kMostSegments);
  Path line;
  line.push_back({from.longitude, from.latitude});
  for (double k = 1; k < segments; ++k) {
    const GeoPoint point = geodesic.direct(from, path.azimuth, path.metres * k / segments);
    line.push_back({point.longitude, point.latitude});
  }
  line.push_back({to.longitude, to.latitude});
  unwrap(line);
  // Cut where the unwrapped line passes the antimeridian: each part is shifted by whole turns of
  // longitude to lie within -180 to 180.
  Path part;
  double offset = 0.0;
  part.push_back(line.front());
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Position& a = line[i - 1];
    const Position& b = line[i];
    const double east = b.longitude - offset;
    if (east > kHalfTurn || east < -kHalfTurn) {
      const double side = east > kHalfTurn ? 1.0 : -1.0;
      const Position cut = meeting(a, b, offset + side * kHalfTurn);
      part.push_back({side * kHalfTurn, cut.latitude});
      lines.push_back(std::move(part));
      part.clear();
      part.push_back({-side * kHalfTurn, cut.latitude});
      offset += side * kTurn;
    }
    part.push_back({b.longitude - offset, b.latitude});
  }
  lines.push_back(std::move(part));
}

}  // namespace skaldor::link
