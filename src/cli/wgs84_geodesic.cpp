/*
 * Puts GeographicLib's WGS84 solver behind the link layer's Geodesic interface, passing latitudes,
 * longitudes and azimuths in degrees and distances in metres. wgs84Geodesic hands out one shared
 * object with no changing state.
 */
#include "cli/wgs84_geodesic.h"

#include <GeographicLib/Geodesic.hpp>

namespace skaldor::cli {
namespace {

class Wgs84Geodesic : public link::Geodesic {
 public:
  link::GeodesicPath inverse(link::GeoPoint from, link::GeoPoint to) const override {
    double metres = 0.0;
    double azimuth = 0.0;
    // Inverse has no overload giving only the starting azimuth; the azimuth at the far end is
    // dropped.
    double arriving = 0.0;
    wgs84_.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth,
                   arriving);
    return {metres, azimuth};
  }

  double metresBetween(link::GeoPoint from, link::GeoPoint to) const override {
    double metres = 0.0;
    wgs84_.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres);
    return metres;
  }

  link::GeoPoint direct(link::GeoPoint from, double azimuth, double metres) const override {
    link::GeoPoint to;
    wgs84_.Direct(from.latitude, from.longitude, azimuth, metres, to.latitude, to.longitude);
    return to;
  }

 private:
  const GeographicLib::Geodesic& wgs84_ = GeographicLib::Geodesic::WGS84();
};

}  // namespace

const link::Geodesic& wgs84Geodesic() {
  // Built on the first call, once even when threads race for it.
  static const Wgs84Geodesic geodesic;
  return geodesic;
}

}  // namespace skaldor::cli
