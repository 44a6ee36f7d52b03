#pragma once
// Threads in an address space of limited size.

#include <cstddef>

namespace skaldor {

// Under a limit on the address space (ulimit -v), the threads started after this allocate from
// the C library's one heap, on stacks of `stackBytes`. A heap of a thread's own takes 64 MB of
// the space (128 MB while it is made), so a few threads would use up the limit, and a thread
// that cannot have one maps every allocation on its own, hundreds of times slower than sharing;
// a stack of the usual size takes 8 MB. Nothing changes without a limit.
void fitThreadsToAddressLimit(std::size_t stackBytes);

}  // namespace skaldor
