#include "engine/platform/memory.h"

#include <cstdlib>  // names the C library (__GLIBC__) before it is asked about

#if defined(__GLIBC__) || defined(__ANDROID__)
#include <malloc.h>
#endif

namespace ff {

void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#elif defined(__ANDROID__) && defined(M_PURGE)
  mallopt(M_PURGE, 0);
#endif
}

}  // namespace ff
