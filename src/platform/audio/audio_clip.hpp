#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace updraft {

// One mono recording the mixer can play, held in memory for the whole run. Samples are kept
// as 16 bits, half the room of floats and all a sound needs: the mixer turns them back into
// floats as it sums them, so the mix itself keeps its float headroom.
struct AudioClip {
  // Full scale as a power of two, so halves, quarters and the like survive storage exactly.
  static constexpr float kFullScale = 32768.0f;

  std::string name;
  std::vector<std::int16_t> samples;
  int sampleRate = 44100;

  // Nearest 16-bit step; beyond full scale clamps, NaN is silence.
  static std::int16_t ToSample(float value) {
    if (std::isnan(value)) return 0;
    const float scaled = std::clamp(std::round(value * kFullScale), -kFullScale, kFullScale - 1.0f);
    return static_cast<std::int16_t>(scaled);
  }
  static float ToFloat(std::int16_t sample) { return static_cast<float>(sample) * (1.0f / kFullScale); }

  // Sample `index` as a float in [-1, 1).
  float At(std::size_t index) const { return ToFloat(samples[index]); }

  // Seconds of sound; an empty or rateless clip lasts no time at all.
  float Length() const {
    if (sampleRate <= 0) return 0.0f;
    return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
  }
};

}  // namespace updraft
