#pragma once
// How the program ends when its screen did not reach standard output.

namespace skaldor {

// `error` is the errno of the failed write. A closed pipe (the reader left early) ends the
// program by SIGPIPE, as it would any program, unless the caller ignored that signal; any other
// failure is reported in one line on standard error, and the status is 1.
int endForOutputFailure(int error);

}  // namespace skaldor
