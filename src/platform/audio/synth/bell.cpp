#include "platform/audio/synth/bell.hpp"

#include <algorithm>
#include <array>

#include "platform/audio/synth/synth_basics.hpp"
#include "platform/audio/synth/tone.hpp"

namespace updraft::synth {

void AddBell(std::vector<float>& out, int start, float hz, float seconds, float gain) {
  constexpr std::array<std::array<float, 3>, 4> kPartials{{
      {1.0f, 1.0f, 1.0f},  // ratio, level, decay scale
      {2.0f, 0.45f, 0.6f},
      {2.76f, 0.3f, 0.45f},
      {5.4f, 0.12f, 0.25f},
  }};
  const int room = static_cast<int>(out.size()) - start;
  for (const auto& [ratio, level, decayScale] : kPartials) {
    if (hz * ratio > 16000.0f) continue;  // nobody hears it, and it costs as much as the rest
    const float decay = seconds * 0.3f * decayScale;
    // Past five decay times a partial is below -40 dB: stop there rather than render silence.
    const int length = std::min({Samples(seconds), Samples(5.0f * decay + 0.05f), room});
    AddTone(out, Tone{.start = start,
                      .length = length,
                      .hz = hz * ratio,
                      .gain = gain * level,
                      .envelope = {.attack = 0.0015f, .decay = decay, .release = 0.05f}});
  }
}

}  // namespace updraft::synth
