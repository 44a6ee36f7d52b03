/*
 * Builds the text of one map feature at a time and hands it to the output. For a link, its
 * coverage is worked out first and becomes the geometry, then the field visitors fill the
 * properties through a FieldSink; a mistaken row gets a null geometry and its message. The same
 * text and shapes are reused from feature to feature, and a flag carried between them decides
 * where separators go.
 */
#include "link/report_geojson.h"

#include <string>
#include <string_view>
#include <utility>

#include "link/coverage_map.h"
#include "link/json_string.h"
#include "link/map_document.h"
#include "link/map_text.h"
#include "link/result_fields.h"

namespace skaldor::link {
namespace {

// The newline here and the one that opens kCollectionEnd put each feature on its own line; with no
// feature between them the two still make valid JSON.
constexpr std::string_view kCollectionStart = "{\"type\":\"FeatureCollection\",\"features\":[\n";
constexpr std::string_view kCollectionEnd = "\n]}\n";

// The members of a feature's properties, comma after comma.
class Properties : public FieldSink {
 public:
  explicit Properties(std::string& out) : out_(out) {}

  void number(std::string_view name, std::string_view text) override {
    key(name);
    // Written unquoted, so `text` must already be a valid JSON number.
    out_ += text;
  }
  void text(std::string_view name, std::string_view text) override {
    key(name);
    appendJsonString(out_, text);
  }
  void boolean(std::string_view name, bool value) override {
    key(name);
    out_ += value ? "true" : "false";
  }
  void none(std::string_view name) override {
    key(name);
    out_ += "null";
  }

 private:
  // The comma depends on first_, so each properties object needs one Properties of its own, used
  // for all its members.
  void key(std::string_view name) {
    if (!first_) out_ += ',';
    first_ = false;
    appendJsonString(out_, name);
    out_ += ':';
  }

  std::string& out_;
  bool first_ = true;
};

void appendPositions(std::string& out, const Path& path) {
  out += '[';
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) out += ',';
    out += '[';
    // GeoJSON puts longitude before latitude.
    appendDegrees(out, path[i].longitude);
    out += ',';
    appendDegrees(out, path[i].latitude);
    out += ']';
  }
  out += ']';
}

// A Polygon or LineString of one part, a MultiPolygon or MultiLineString of two.
void appendGeometry(std::string& out, const std::vector<Path>& parts, bool polygon) {
  // Two rings give [[ring],[ring]], one gives [ring], and a single line is its bare positions.
  // `parts` must not be empty, or no value would follow "coordinates".
  const bool multi = parts.size() > 1;
  out += R"({"type":")";
  if (multi) out += "Multi";
  out += polygon ? "Polygon" : "LineString";
  out += R"(","coordinates":)";
  if (multi) out += '[';
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += ',';
    if (polygon) out += '[';  // a polygon's one ring
    appendPositions(out, parts[i]);
    if (polygon) out += ']';
  }
  if (multi) out += ']';
  out += '}';
}

void appendShapes(std::string& out, const CoverageShapes& shapes) {
  if (!shapes.sites) {
    out += "null";
    return;
  }
  out += R"({"type":"GeometryCollection","geometries":[)";
  for (const std::vector<Path>& circle : shapes.circles) {
    if (circle.empty()) continue;
    appendGeometry(out, circle, true);
    // This comma is never left trailing, because the line's geometry follows the circles.
    out += ',';
  }
  appendGeometry(out, shapes.line, false);
  out += "]}";
}

// Writes features one at a time, each in one reused text.
class FeatureWriter {
 public:
  FeatureWriter(Output& out, const Geodesic& geodesic) : out_(out), geodesic_(geodesic) {}

  // Makes the next feature start with a separator, as if one had already been written.
  void follow() { first_ = false; }

  // `row` 0 for a link that is no row of a file.
  void link(std::size_t row, const Link& link, const LinkFigures& figures, const RowLayout& layout,
            KeptFields kept) {
    // Must come first: both the geometry and the note on the circles are read from shapes_.
    coverageOf(geodesic_, link, figures, shapes_);
    start();
    appendShapes(text_, shapes_);
    text_ += ",\"properties\":{";
    Properties properties(text_);
    if (row > 0) properties.number("row", std::to_string(row));
    visitLinkFields(link, figures, properties);
    visitReachFields(&link, &figures, layout, kept, properties);
    const std::string_view note = shapes_.circlesNote();
    if (note.empty()) {
      properties.none(kCirclesProperty);
    } else {
      properties.text(kCirclesProperty, note);
    }
    if (row > 0) properties.none("error");
    finish();
  }

  void mistake(std::size_t row, const RowMistake& mistake, const RowLayout& layout,
               KeptFields kept) {
    start();
    text_ += "null,\"properties\":{";
    Properties properties(text_);
    properties.number("row", std::to_string(row));
    // With both flags off and no link, the layout leaves just the kept columns.
    visitReachFields(nullptr, nullptr, RowLayout{false, false, layout.kept}, kept, properties);
    properties.text("error", mistake.message);
    finish();
  }

 private:
  // Stops where the geometry's value belongs; the caller adds it and opens the properties before
  // calling finish().
  void start() {
    text_.clear();
    if (!first_) text_ += ",\n";
    first_ = false;
    text_ += R"({"type":"Feature","geometry":)";
  }

  void finish() {
    // Closes the properties, then the feature.
    text_ += "}}";
    out_.write(text_);
  }

  Output& out_;
  const Geodesic& geodesic_;
  CoverageShapes shapes_;
  std::string text_;
  bool first_ = true;
};

}  // namespace

void writeRangeGeoJson(Output& out, const Link& link, const LinkFigures& figures,
                       const Geodesic& geodesic) {
  writeMapOfLink<FeatureWriter>(out, link, figures, geodesic, {kCollectionStart, kCollectionEnd});
}

std::unique_ptr<BatchWriter> makeGeoJsonBatch(Output& out, const RowLayout& layout,
                                              const Geodesic& geodesic) {
  return std::make_unique<MapDocument<FeatureWriter>>(out, layout, geodesic,
                                                      MapTexts{kCollectionStart, kCollectionEnd});
}

}  // namespace skaldor::link
