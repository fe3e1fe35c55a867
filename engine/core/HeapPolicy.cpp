#include "engine/core/HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool HeapPolicy::Apply() {
#if defined(__GLIBC__)
    // Setting the threshold also stops its raising; the trim threshold, fixed with it, stays at its default.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlock)) == 1;
#else
    return false;
#endif
}

} // namespace engine
