#pragma once
// How many processors the program may run on.

namespace skaldor {

// The processors this process may be scheduled on (its affinity, as `taskset` sets it), or all of
// the machine's when that cannot be told; at least 1.
unsigned usableProcessors();

}  // namespace skaldor
