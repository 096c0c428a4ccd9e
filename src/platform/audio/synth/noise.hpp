#pragma once

#include <cstdint>

namespace updraft::synth {

// Our own seeded generator, so every build of every sound is the same.
struct Noise {
  std::uint32_t state;

  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
  float Between(float low, float high) { return low + (high - low) * (Next() * 0.5f + 0.5f); }
};

}  // namespace updraft::synth
