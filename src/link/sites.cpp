#include "link/sites.h"

#include <string>

#include "console/float_chars.h"
#include "link/trimmed.h"
#include "link/usage_error.h"

namespace skaldor::link {
namespace {

// Decimal degrees as a person writes them: no exponent, no hexadecimal, no infinity.
bool isDecimal(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// The number of a coordinate's text, or a reason to refuse it.
struct ReadCoordinate {
  double degrees = 0.0;
  std::string reason;  // empty when read
};

ReadCoordinate coordinateOf(std::string_view text, Coordinate coordinate) {
  const std::string_view number = trimmed(text);
  const std::string words(coordinateWords(coordinate));
  if (!isDecimal(number)) {
    return {0.0, words + " " + (number.empty() ? std::string("''") : std::string(number)) +
                     " is not a number of degrees"};
  }
  std::string_view digits = number;
  if (digits.front() == '+') digits.remove_prefix(1);
  double degrees = 0.0;
  readDouble(digits.data(), digits.data() + digits.size(), degrees);
  const double limit = coordinate == Coordinate::kLatitude ? 90.0 : 180.0;
  if (!(degrees >= -limit && degrees <= limit)) {
    const std::string bound = coordinate == Coordinate::kLatitude ? "90" : "180";
    return {0.0, words + " " + std::string(number) + " is not between -" + bound + " and " + bound};
  }
  return {degrees, {}};
}

}  // namespace

std::string_view coordinateWords(Coordinate coordinate) {
  return coordinate == Coordinate::kLatitude ? "latitude" : "longitude";
}

double readCoordinate(std::string_view name, std::string_view text, Coordinate coordinate) {
  const ReadCoordinate read = coordinateOf(text, coordinate);
  if (!read.reason.empty()) {
    throw UsageError(ValueMistake{std::string(name), std::string(text), read.reason});
  }
  return read.degrees;
}

GeoPoint readSite(std::string_view option, std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
    throw UsageError(
        ValueMistake{std::string(option), std::string(text),
                     "needs a latitude and a longitude in decimal degrees, as LAT,LON"});
  }
  GeoPoint site;
  for (const Coordinate coordinate : {Coordinate::kLatitude, Coordinate::kLongitude}) {
    const bool latitude = coordinate == Coordinate::kLatitude;
    const ReadCoordinate read =
        coordinateOf(latitude ? text.substr(0, comma) : text.substr(comma + 1), coordinate);
    if (!read.reason.empty()) {
      throw UsageError(ValueMistake{std::string(option), std::string(text), read.reason});
    }
    (latitude ? site.latitude : site.longitude) = read.degrees;
  }
  return site;
}

float milesBetween(const Geodesic& geodesic, const Sites& sites) {
  // A mile is 1609.344 m exactly: metres x 1000 is exact in a long double, so the quotient is
  // rounded twice at most, to the long double and then to the float.
  const long double metres = geodesic.metresBetween(sites.site1, sites.site2);
  return static_cast<float>(metres * 1000.0L / 1609344.0L);
}

}  // namespace skaldor::link
