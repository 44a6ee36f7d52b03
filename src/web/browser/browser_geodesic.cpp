/*
 * Solves distances, azimuths and end points on the WGS84 ellipsoid by handing each call to the
 * geodesic library in the page. BrowserGeodesic passes degrees to small script functions that run
 * synchronously. A single number comes back as the return value, a pair through a two-double array
 * on the stack.
 */
#include "web/browser/browser_geodesic.h"

#include <emscripten.h>

#include <array>

// The port's answers written into the program's memory: a double each, at `answer`.
EM_JS(void, skaldor_geodesic_inverse,
      (double latitude1, double longitude1, double latitude2, double longitude2, double* answer), {
        const path = globalThis.geodesic.Geodesic.WGS84.Inverse(latitude1, longitude1, latitude2,
                                                                longitude2);
        HEAPF64[answer >> 3] = path.s12;
        HEAPF64[(answer >> 3) + 1] = path.azi1;
      });

// The DISTANCE mask limits the work to s12, so no azimuths are computed.
EM_JS(double, skaldor_geodesic_metres,
      (double latitude1, double longitude1, double latitude2, double longitude2), {
        const port = globalThis.geodesic.Geodesic;
        return port.WGS84.Inverse(latitude1, longitude1, latitude2, longitude2, port.DISTANCE).s12;
      });

EM_JS(void, skaldor_geodesic_direct,
      (double latitude, double longitude, double azimuth, double metres, double* answer), {
        const port = globalThis.geodesic.Geodesic;
        const end =
            port.WGS84.Direct(latitude, longitude, azimuth, metres, port.LATITUDE | port.LONGITUDE);
        HEAPF64[answer >> 3] = end.lat2;
        HEAPF64[(answer >> 3) + 1] = end.lon2;
      });

namespace skaldor::web {
namespace {

class BrowserGeodesic : public link::Geodesic {
 public:
  link::GeodesicPath inverse(link::GeoPoint from, link::GeoPoint to) const override {
    // The script turns this byte address into a HEAPF64 index by shifting it right by 3, which
    // needs the 8-byte alignment of a double: address 4096 is element 512, the second double 513.
    std::array<double, 2> answer{};
    skaldor_geodesic_inverse(from.latitude, from.longitude, to.latitude, to.longitude,
                             answer.data());
    // Distance in metres first, then the azimuth at the start, as the script wrote them.
    return {answer[0], answer[1]};
  }

  double metresBetween(link::GeoPoint from, link::GeoPoint to) const override {
    return skaldor_geodesic_metres(from.latitude, from.longitude, to.latitude, to.longitude);
  }

  link::GeoPoint direct(link::GeoPoint from, double azimuth, double metres) const override {
    std::array<double, 2> answer{};
    skaldor_geodesic_direct(from.latitude, from.longitude, azimuth, metres, answer.data());
    return {answer[0], answer[1]};
  }
};

}  // namespace

const link::Geodesic& browserGeodesic() {
  static const BrowserGeodesic geodesic;
  return geodesic;
}

}  // namespace skaldor::web
