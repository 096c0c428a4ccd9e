#include "platform/anim/animation_data.hpp"

#include <algorithm>

#include "platform/core/math.hpp"

namespace updraft {

float AnimTrack::Sample(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Here front < time < back, so the first key after `time` has one before it.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const AnimKey& key) { return t < key.time; });
  const AnimKey& from = *(after - 1);
  const AnimKey& to = *after;
  if (stepped) return from.value;
  const float span = to.time - from.time;
  if (span <= 0) return to.value;
  return Lerp(from.value, to.value, (time - from.time) / span);
}

}  // namespace updraft
