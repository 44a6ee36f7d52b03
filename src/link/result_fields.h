#pragma once
// The fields of a link's results as the data formats name them: CSV's columns, and the
// properties of a map's features. Each field is visited in order with its name and its value, so
// that the names are written down once, here, for every format that lists them flat.

#include <string_view>

#include "link/batch_writer.h"
#include "link/link.h"

namespace skaldor::link {

class FieldSink {
 public:
  virtual ~FieldSink() = default;
  // A number's text as the other formats write it ("146", "0.3", "1e+21"), valid JSON as it is.
  virtual void number(std::string_view name, std::string_view text) = 0;
  virtual void text(std::string_view name, std::string_view text) = 0;
  virtual void boolean(std::string_view name, bool value) = 0;
  // A field that has no value here: CSV leaves it empty, JSON writes null.
  virtual void none(std::string_view name) = 0;
};

// The figures of a link or a sweep point: system gain, range, range in km, additional gain.
void visitResultFields(const LinkFigures& figures, FieldSink& sink);

// The margin_status column's word for an outcome: "margin", "within_floor", "out_of_reach".
std::string_view marginStatusName(MarginOutcome outcome);

// A link's columns: its options, their gains and its figures.
void visitLinkFields(const Link& link, const LinkFigures& figures, FieldSink& sink);

// What a layout adds after the figures: the distance to reach and the margin at it, the sites
// and the row's kept columns (`kept` holds their fields, or is empty for a row that has none).
void visitReachFields(const Link* link, const LinkFigures* figures, const RowLayout& layout,
                      KeptFields kept, FieldSink& sink);

// The layout of one link's output: the reach it was given.
RowLayout layoutOf(const Link& link);

}  // namespace skaldor::link
