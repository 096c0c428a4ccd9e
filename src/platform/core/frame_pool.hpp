#pragma once

#include <cstddef>

namespace updraft {

// Recycles coroutine frames by size class so that timed sequences started during play
// reuse memory instead of allocating. Main thread only.
class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size);
  static std::size_t HeapAllocations();  // blocks ever taken from the heap, for the tests
};

}  // namespace updraft
