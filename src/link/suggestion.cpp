/*
 * Finds the valid names closest to a mistyped one and words them as a question to add to a
 * message. didYouMean takes its names from nearestNames, which scores each candidate by
 * editDistance, drops those beyond allowedEdits and lets a typed beginning count as one edit.
 * Letter case is ignored in scoring but not in the test for an exact match.
 */
#include "link/suggestion.h"

#include <algorithm>
#include <limits>

namespace skaldor::link {
namespace {

char folded(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWith(std::string_view name, std::string_view start) {
  if (start.size() > name.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (folded(name[i]) != folded(start[i])) return false;
  }
  return true;
}

// `length` is that of the longer of the two texts.
int allowedEdits(std::size_t length) {
  if (length <= 5) return 1;
  return length <= 11 ? 2 : 3;
}

}  // namespace

int editDistance(std::string_view a, std::string_view b) {
  // Optimal string alignment: three rows of the dynamic programme are enough.
  const std::size_t n = b.size();
  // Rows i-2, i-1 and i of the table. `before` holds no real row until i is 2, and the swap case
  // below does not read it earlier.
  std::vector<int> before(n + 1);
  std::vector<int> previous(n + 1);
  std::vector<int> current(n + 1);
  for (std::size_t j = 0; j <= n; ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= n; ++j) {
      const int cost = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      // Two neighbours swapped: "ragne" becomes "range" in 1 edit here, where substitutions alone
      // would need 2.
      if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) &&
          folded(a[i - 2]) == folded(b[j - 1])) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    // Moves each row back by one; the oldest becomes `current` and is overwritten in the next
    // round.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  // The last finished row is in `previous` after the swaps. With `a` empty it is still the first
  // row, which gives n.
  return previous[n];
}

std::vector<std::string_view> nearestNames(std::string_view typed,
                                           std::span<const std::string_view> names) {
  constexpr std::size_t kShortestStart = 2;
  int best = std::numeric_limits<int>::max();
  std::vector<std::string_view> nearest;
  for (const std::string_view name : names) {
    // Case counts here: "RANGE" is not "range", so it gets that name suggested at distance 0.
    if (name == typed) return {};  // valid as it is: nothing to suggest
    int distance = editDistance(typed, name);
    if (distance > allowedEdits(std::max(typed.size(), name.size()))) {
      distance = std::numeric_limits<int>::max();
    }
    // A start of the name is as near as one edit.
    if (typed.size() >= kShortestStart && startsWith(name, typed)) distance = std::min(distance, 1);
    if (distance == std::numeric_limits<int>::max() || distance > best) continue;
    // A nearer name discards those found so far, while an equal one joins them in the order given.
    if (distance < best) nearest.clear();
    best = distance;
    nearest.push_back(name);
  }
  if (nearest.size() > 2) nearest.clear();
  return nearest;
}

std::string didYouMean(std::string_view typed, std::span<const std::string_view> names,
                       std::string_view prefix) {
  const std::vector<std::string_view> nearest = nearestNames(typed, names);
  if (nearest.empty()) return {};
  std::string text = "; did you mean ";
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    if (i > 0) text += " or ";
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a literal plus a temporary.
    text += '\'';
    text += prefix;
    text += nearest[i];
    text += '\'';
  }
  return text + "?";
}

}  // namespace skaldor::link
