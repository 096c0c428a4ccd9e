#include "platform/core/frame_pool.hpp"

#include <array>
#include <new>

namespace updraft {
namespace {

constexpr std::size_t kMinShift = 6;  // 64-byte blocks
constexpr std::size_t kClasses = 8;   // up to 8 KiB; bigger frames go straight to the heap

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kClasses> freeLists{};
std::size_t heapAllocations = 0;

std::size_t ClassOf(std::size_t size) {
  std::size_t c = 0;
  while (c < kClasses && (std::size_t{1} << (c + kMinShift)) < size) ++c;
  return c;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == kClasses) {
    ++heapAllocations;
    return ::operator new(size);
  }
  if (FreeBlock* b = freeLists[c]) {
    freeLists[c] = b->next;
    return b;
  }
  ++heapAllocations;
  return ::operator new(std::size_t{1} << (c + kMinShift));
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
