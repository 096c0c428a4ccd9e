#pragma once

#include <cstdint>
#include <limits>

namespace updraft {

class SceneObject;

namespace sweep {

inline constexpr float kOutOfPlay = std::numeric_limits<float>::infinity();

using PairId = std::uint64_t;

constexpr PairId MakePair(std::uint32_t a, std::uint32_t b) {
  return a < b ? (PairId{a} << 32) | b : (PairId{b} << 32) | a;
}
constexpr std::uint32_t First(PairId p) {
  return static_cast<std::uint32_t>(p >> 32);
}
constexpr std::uint32_t Second(PairId p) {
  return static_cast<std::uint32_t>(p & 0xffffffffu);
}

// One collider in play: its world bounds this step along the sweep axis and across it.
struct Proxy {
  float lo = kOutOfPlay;
  float hi = kOutOfPlay;
  float crossLo = 0;
  float crossHi = 0;
  const SceneObject* object = nullptr;
  std::uint32_t index = 0;  // the collider's id

  // Closed intervals on both axes, and never an object with itself. Bounds at infinity meet
  // nothing.
  bool Meets(const Proxy& other) const {
    return (other.lo <= hi) & (lo <= other.hi) & (other.crossHi >= crossLo) & (other.crossLo <= crossHi) &
           (other.object != object);
  }
};

}  // namespace sweep
}  // namespace updraft
