#pragma once

#include <cstddef>

namespace updraft {

// Counts the heap allocations made on this thread while it is alive. The test binary's global
// operator new reports to it (allocation_probe.cpp); with no probe alive nothing is counted.
class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  std::size_t Count() const;

 private:
  std::size_t start;
};

}  // namespace updraft
