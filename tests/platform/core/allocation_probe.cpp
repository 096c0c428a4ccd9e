/*
 * Replaces the program's global operator new and delete with malloc and free, counting allocations
 * while a probe is alive on the calling thread. The counter is never reset: a probe remembers its
 * value at construction and Count returns the difference, so nested probes each measure their own
 * span.
 */
#include "allocation_probe.hpp"

#include <cstdlib>
#include <new>

namespace {

// Both counters are per thread, so allocations on other threads stay out of the count and no
// locking is needed.
thread_local int probesAlive = 0;
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size) {
  if (probesAlive > 0) ++allocations;
  // malloc(0) may return null, which the throwing form would take for a failure, so an empty
  // request asks for one byte.
  return std::malloc(size ? size : 1);
}

}  // namespace

namespace updraft {

AllocationProbe::AllocationProbe() : start(allocations) { ++probesAlive; }
AllocationProbe::~AllocationProbe() { --probesAlive; }
std::size_t AllocationProbe::Count() const { return allocations - start; }

}  // namespace updraft

// Every plain and nothrow form, so that no allocation slips past (a stable sort's buffer comes
// through the nothrow one).
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
