#pragma once
// Whether the screen can be drawn on an output, or must be printed as text at the end.

namespace skaldor {

// True when `fd` is a terminal that takes cursor addressing. A dumb terminal (TERM=dumb: an
// editor's shell buffer, some log viewers) counts as not a terminal: nothing is drawn on it
// while the program runs, the final screen is printed as text, and its input is read as lines.
bool isScreenTerminal(int fd);

}  // namespace skaldor
