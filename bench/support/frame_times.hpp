#pragma once

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace updraft {

// Monotonic nanoseconds, comparable between processes on one machine (CLOCK_MONOTONIC).
inline std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Durations of one kind of frame. Room is taken up front so recording allocates nothing and the
// allocation counts of the frames around it stay clean.
class FrameTimes {
 public:
  explicit FrameTimes(std::size_t capacity) { samples.reserve(capacity); }

  void Add(std::int64_t ns) {
    assert(samples.size() < samples.capacity() && "FrameTimes: more samples than reserved");
    samples.push_back(ns);
  }
  std::size_t Count() const { return samples.size(); }

  // The value below which `fraction` of the samples lie (0.5 = the median); 0 with no samples.
  double Quantile(double fraction) const {
    if (samples.empty()) return 0;
    std::vector<std::int64_t> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return static_cast<double>(sorted[at]);
  }
  double Median() const { return Quantile(0.5); }

 private:
  std::vector<std::int64_t> samples;
};

}  // namespace updraft
