#pragma once
// The facts the pages' scripts need before the program has loaded, written into the site at build
// time as a script of their own (skaldor-facts.js): the screen's size, the page protocol's numbers,
// the keys the browser keeps, and the link form's fields and labels. The pages draw the screen's
// grid and the form from them at once, so nothing moves when the program arrives, and no number
// or label of the program is written a second time in web/.

#include <string>

namespace skaldor::web {

// A script defining the constant skaldorFacts.
std::string pageFactsScript();

}  // namespace skaldor::web
