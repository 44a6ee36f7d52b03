/*
 * Joins a label's words and its unit with one blank, so the words come without one at their end.
 */
#include "model/units.h"

namespace skaldor {

std::string withUnit(std::string_view words, const Unit& unit) {
  std::string label(words);
  label += ' ';
  label += unit.shown;
  return label;
}

std::string figureLabel(Figure figure, const UnitSystem& units) {
  const FigureName name = figureName(figure);
  return withUnit(name.words, units[name.quantity]);
}

}  // namespace skaldor
