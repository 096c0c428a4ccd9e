#include "platform/services/random.hpp"

#include <algorithm>
#include <utility>

namespace updraft {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Fixed stream (sequence 54 of the reference generator): one stream is all the game needs.
constexpr std::uint64_t kIncrement = (54ULL << 1) | 1;
constexpr float kMaxValue24 = 16777215.0f;  // 2^24 - 1: every step exactly representable

}  // namespace

void Random::Seed(std::uint64_t seed) {
  state = 0;
  Next();
  state += seed;
  Next();
}

int Random::Range(int a, int b) {
  if (a > b) std::swap(a, b);
  auto low = static_cast<std::uint32_t>(a);
  std::uint32_t span = static_cast<std::uint32_t>(b) - low + 1u;  // 0 means all 2^32 values
  if (span == 0) return static_cast<int>(low + Next());
  // Reject the few raw values past the last whole multiple of span so no result is favoured.
  std::uint32_t rejectBelow = (0u - span) % span;
  std::uint32_t raw = Next();
  while (raw < rejectBelow) raw = Next();
  return static_cast<int>(low + raw % span);
}

float Random::Range(float a, float b) {
  if (a > b) std::swap(a, b);
  // Work in double so b - a cannot overflow, then clamp away the last rounding step.
  double t = Value();
  auto result = static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
  return std::clamp(result, a, b);
}

float Random::Value() { return static_cast<float>(Next() >> 8) / kMaxValue24; }

std::uint32_t Random::Next() {
  std::uint64_t old = state;
  state = old * kMultiplier + kIncrement;
  auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

}  // namespace updraft
