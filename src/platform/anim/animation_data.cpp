#include "platform/anim/animation_data.hpp"

#include <algorithm>

#include "platform/core/math.hpp"

namespace updraft {
namespace {

float Between(const AnimKey& from, const AnimKey& to, float time, bool stepped) {
  if (stepped) return from.value;
  const float span = to.time - from.time;
  if (span <= 0) return to.value;
  return Lerp(from.value, to.value, (time - from.time) / span);
}

// The first key after `time`; only for front < time < back, so it has one before it.
std::size_t KeyAfter(const std::vector<AnimKey>& keys, float time) {
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& key) { return t < key.time; });
  return static_cast<std::size_t>(after - keys.begin());
}

}  // namespace

float AnimTrack::Sample(float time) const {
  std::size_t span = 0;
  return Sample(time, span);
}

float AnimTrack::Sample(float time, std::size_t& span) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Keys in time order make the span found the one the search would find.
  const bool stillIn = span > 0 && span < keys.size() && keys[span - 1].time <= time && time < keys[span].time;
  if (!stillIn) span = KeyAfter(keys, time);
  return Between(keys[span - 1], keys[span], time, stepped);
}

}  // namespace updraft
