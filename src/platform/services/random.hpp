#pragma once

#include <cstdint>

namespace updraft {

// Seeded PCG32 generator with our own range mapping, so the same seed gives the same
// course, hazards and rewards on every platform and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // Uniform and inclusive of both ends; a > b is treated as b..a.
  int Range(int a, int b);
  // Uniform in [a, b]; a > b is treated as b..a.
  float Range(float a, float b);
  // Uniform in [0, 1], both ends included.
  float Value();

 private:
  std::uint32_t Next();

  std::uint64_t state = 0;
};

}  // namespace updraft
