#include "platform/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace updraft {

namespace {

// What a sample is stored as: silence for NaN, full scale for anything louder.
float InRange(float value) {
  if (std::isnan(value)) return 0.0f;
  return std::clamp(value, -1.0f, 1.0f);
}

long CodeAt(float value, int shift) {
  return std::lround(std::ldexp(InRange(value), shift));
}

}  // namespace

AudioClip AudioClip::FromFloats(std::string name, std::span<const float> samples, int sampleRate) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.codes.resize(samples.size());
  clip.shifts.resize((samples.size() + kBlockSize - 1) / kBlockSize);
  for (std::size_t b = 0; b < clip.shifts.size(); ++b) {
    const std::span<const float> block =
        samples.subspan(b * kBlockSize, std::min(kBlockSize, samples.size() - b * kBlockSize));
    const std::uint8_t shift = BlockShift(block);
    clip.shifts[b] = shift;
    for (std::size_t i = 0; i < block.size(); ++i) {
      clip.codes[b * kBlockSize + i] = static_cast<std::int8_t>(CodeAt(block[i], shift));
    }
  }
  return clip;
}

// The finest step at which the block's loudest sample still rounds to a code in range. The
// guess from its exponent is at most one too fine, when the sample rounds up past the limit.
std::uint8_t AudioClip::BlockShift(std::span<const float> block) {
  float peak = 0.0f;
  for (float s : block) peak = std::max(peak, std::fabs(InRange(s)));
  if (peak == 0.0f) return kFinestShift;
  int exponent = 0;
  std::frexp(peak, &exponent);
  int shift = std::min(kFinestShift, 7 - exponent);  // codes reach 2^7
  while (shift > 0 && CodeAt(peak, shift) > kLargestCode) --shift;
  return static_cast<std::uint8_t>(shift);
}

}  // namespace updraft
