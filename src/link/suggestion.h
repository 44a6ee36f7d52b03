#pragma once
// What a mistyped name was probably meant to be: the nearest valid names by edit distance
// (insertions, deletions, substitutions and swaps of two neighbours each count 1, letters in
// either case alike), or the names the typed text begins.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skaldor::link {

// Edits between two texts, letters compared in either case; a swap of neighbours is one edit.
int editDistance(std::string_view a, std::string_view b);

// The names nearest to `typed`, in the order given: those within a distance that grows with the
// length (1 edit up to 5 letters, 2 up to 11, then 3), or that `typed` (2 letters or more) is the
// start of. Empty when `typed` is one of the names, when none is near enough, or when more than
// two are equally near: then a list of every name says more than a guess.
std::vector<std::string_view> nearestNames(std::string_view typed,
                                           std::span<const std::string_view> names);

// "; did you mean 'range'?", "; did you mean '--loss1' or '--loss2'?", or empty; each name with
// `prefix` before it ("--" for options).
std::string didYouMean(std::string_view typed, std::span<const std::string_view> names,
                       std::string_view prefix = {});

}  // namespace skaldor::link
