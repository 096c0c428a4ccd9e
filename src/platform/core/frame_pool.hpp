#pragma once

#include <cstddef>

namespace updraft {

// Recycles coroutine frames by size class so that timed sequences started during play
// reuse memory instead of allocating. A class that runs dry takes a slab of blocks at once,
// doubling what it holds. Main thread only.
class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size);
  static std::size_t HeapAllocations();  // trips to the heap ever made, for the tests
};

}  // namespace updraft
