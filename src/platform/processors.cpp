/*
 * Counts the processors in the scheduler's affinity mask, with the hardware count as fallback.
 */
#include "platform/processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace skaldor {

unsigned usableProcessors() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  const int count = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0
                        ? CPU_COUNT(&cpus)
                        : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency() may return 0 when it cannot tell.
  return std::max(static_cast<unsigned>(count), 1U);
}

}  // namespace skaldor
