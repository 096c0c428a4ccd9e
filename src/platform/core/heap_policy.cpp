#include "platform/core/heap_policy.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace updraft {

// Textures and sounds come and go by the megabyte: a ring swelling across the screen is a new one
// every frame. Once the first such block is freed glibc raises its mmap threshold and serves the
// next ones from the heap, where blocks that keep growing cannot reuse each other's holes and the
// heap only ever grows. A fixed threshold maps every big block on its own.
void KeepBigBlocksMapped() {
#ifdef M_MMAP_THRESHOLD
  static const bool fixed = mallopt(M_MMAP_THRESHOLD, 64 * 1024) == 1 && mallopt(M_TRIM_THRESHOLD, 64 * 1024) == 1;
  (void)fixed;
#endif
}

void ReturnFreedHeap() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace updraft
