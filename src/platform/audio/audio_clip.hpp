#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace updraft {

// One mono recording the mixer can play, held in memory for the whole run. Samples are kept
// as 8-bit block floating point: every run of kBlockSize samples shares one power-of-two step,
// the finest at which its loudest sample still fits in a signed byte. That is a little over a
// byte a sample, and each sample stays within half its block's step of what was made, so quiet
// passages keep their detail and a sample still decodes on its own, with one multiply.
class AudioClip {
 public:
  static constexpr std::size_t kBlockSize = 16;
  static constexpr int kLargestCode = 127;
  // The finest step is 2^-kFinestShift; anything under half of it is silence.
  static constexpr int kFinestShift = 31;

  std::string name;
  int sampleRate = 44100;

  // Stores `samples`: beyond full scale clamps to ±1, NaN is silence.
  static AudioClip FromFloats(std::string name, std::span<const float> samples, int sampleRate);

  std::size_t Size() const { return codes.size(); }
  bool Empty() const { return codes.empty(); }
  // Sample `index` (below Size()) as a float in [-1, 1].
  float At(std::size_t index) const { return static_cast<float>(codes[index]) * kSteps[shifts[index / kBlockSize]]; }
  // Memory the samples take.
  std::size_t Bytes() const { return codes.size() + shifts.size(); }

  // Seconds of sound; an empty or rateless clip lasts no time at all.
  float Length() const {
    if (sampleRate <= 0) return 0.0f;
    return static_cast<float>(Size()) / static_cast<float>(sampleRate);
  }

  bool operator==(const AudioClip&) const = default;

 private:
  // 2^-shift for every shift a block may have, so decoding needs no division.
  static constexpr std::array<float, kFinestShift + 1> kSteps = [] {
    std::array<float, kFinestShift + 1> steps{};
    float step = 1.0f;
    for (float& s : steps) {
      s = step;
      step *= 0.5f;
    }
    return steps;
  }();

  static std::uint8_t BlockShift(std::span<const float> block);

  std::vector<std::int8_t> codes;    // one a sample
  std::vector<std::uint8_t> shifts;  // one a block: its step is 2^-shift
};

}  // namespace updraft
