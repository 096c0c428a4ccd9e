#include "platform/core/frame_pool.hpp"

#include <algorithm>
#include <array>
#include <new>

namespace updraft {
namespace {

constexpr std::size_t kMinShift = 6;  // 64-byte blocks
constexpr std::size_t kClasses = 8;   // up to 8 KiB; bigger frames go straight to the heap
// A dry class takes this many blocks at once, or as many as it has already: many coins starting
// their pull in one frame then cost one trip to the heap, and the next such burst none.
constexpr std::size_t kFirstRefill = 16;

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kClasses> freeLists{};
std::array<std::size_t, kClasses> blocksMade{};
std::size_t heapAllocations = 0;

std::size_t ClassOf(std::size_t size) {
  std::size_t c = 0;
  while (c < kClasses && (std::size_t{1} << (c + kMinShift)) < size) ++c;
  return c;
}

// One slab of blocks onto the class's free list. Slabs live as long as the program, as pooled
// blocks always did.
void Refill(std::size_t c) {
  const std::size_t blockSize = std::size_t{1} << (c + kMinShift);
  const std::size_t count = std::max(kFirstRefill, blocksMade[c]);
  ++heapAllocations;
  auto* slab = static_cast<unsigned char*>(::operator new(blockSize * count));
  for (std::size_t i = count; i-- > 0;) {
    auto* b = reinterpret_cast<FreeBlock*>(slab + i * blockSize);
    b->next = freeLists[c];
    freeLists[c] = b;
  }
  blocksMade[c] += count;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == kClasses) {
    ++heapAllocations;
    return ::operator new(size);
  }
  if (!freeLists[c]) Refill(c);
  FreeBlock* b = freeLists[c];
  freeLists[c] = b->next;
  return b;
}

void FramePool::Free(void* block, std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == kClasses) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = freeLists[c];
  freeLists[c] = b;
}

std::size_t FramePool::HeapAllocations() { return heapAllocations; }

}  // namespace updraft
