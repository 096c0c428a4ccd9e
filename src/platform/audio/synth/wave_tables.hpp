#pragma once

#include <array>
#include <cstddef>

namespace updraft::synth {

enum class Wave { kSine, kSoftSquare, kTriangle, kBrass, kRoundBass, kEngine };

// One cycle of each wave, band-limited by construction (a few partials) so the high notes
// never turn harsh. A table read is far cheaper than summing sines for every sample of half
// a minute of music.
class WaveTables {
 public:
  static constexpr int kSize = 2048;

  static const WaveTables& Get();

  // Any phase >= 0 (below a few thousand turns); whole turns wrap away in the index.
  float At(Wave wave, float phase) const {
    const auto& table = tables[static_cast<std::size_t>(wave)];
    const float position = phase * kSize;
    const int whole = static_cast<int>(position);  // signed: the cheap conversion on x86
    const float fraction = position - static_cast<float>(whole);
    const auto index = static_cast<std::size_t>(whole & (kSize - 1));
    const float a = table[index];
    const float b = table[index + 1];
    return a + (b - a) * fraction;
  }

 private:
  WaveTables();

  // One guard sample past the end so interpolation never has to wrap.
  std::array<std::array<float, kSize + 1>, 6> tables{};
};

}  // namespace updraft::synth
