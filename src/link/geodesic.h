#pragma once
// Places on the WGS84 ellipsoid and the geodesics between them: the shortest path from one place
// to another, and the place a given distance along a given bearing. The link layer asks these
// questions of an interface, so that each front end brings the implementation it can link: the
// command line GeographicLib, the web page its JavaScript port; both give the same figures.

namespace skaldor::link {

// Decimal degrees: latitude north positive, longitude east positive.
struct GeoPoint {
  double latitude = 0.0;
  double longitude = 0.0;
};

// The shortest geodesic from one place to another.
struct GeodesicPath {
  double metres = 0.0;
  double azimuth = 0.0;  // at the start, in degrees clockwise from north
};

class Geodesic {
 public:
  virtual ~Geodesic() = default;
  // The inverse problem: the shortest path between two places.
  virtual GeodesicPath inverse(GeoPoint from, GeoPoint to) const = 0;
  // Its length alone, which an implementation may work out for less than the whole path.
  virtual double metresBetween(GeoPoint from, GeoPoint to) const {
    return inverse(from, to).metres;
  }
  // The direct problem: where a geodesic from `from` at `azimuth` degrees ends after `metres`;
  // its longitude within -180 to 180.
  virtual GeoPoint direct(GeoPoint from, double azimuth, double metres) const = 0;
};

// Half the WGS84 ellipsoid's meridian, pole to pole (pi times the meridian's rectifying radius):
// the shortest distance from any place to its antipode, and so the largest radius whose circle
// of points on geodesics from its centre still encloses the centre alone.
inline constexpr double kHalfMeridianMetres = 20003931.4586;

}  // namespace skaldor::link
