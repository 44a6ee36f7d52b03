/*
 * Acts on the soft limit alone and reports no failure: the single arena may be set while the
 * default stack size stays as it was.
 */
#include "platform/address_space.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

namespace skaldor {

void fitThreadsToAddressLimit(std::size_t stackBytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  ::mallopt(M_ARENA_MAX, 1);
  pthread_attr_t attributes;
  if (::pthread_attr_init(&attributes) != 0) return;
  if (::pthread_attr_setstacksize(&attributes, stackBytes) == 0) {
    ::pthread_setattr_default_np(&attributes);
  }
  ::pthread_attr_destroy(&attributes);
}

}  // namespace skaldor
