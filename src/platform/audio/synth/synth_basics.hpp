#pragma once

#include <cmath>

namespace updraft::synth {

// Everything is synthesised at one rate, the one the output plays.
inline constexpr int kRate = 44100;
inline constexpr float kPi = 3.14159265f;

// Sounds are rendered in short blocks. Inside a block every sample is worked out from the
// block's start alone, so the processor overlaps them instead of waiting on a running phase
// or level from the sample before; that makes rendering several times faster.
inline constexpr int kBlock = 64;

inline int Samples(float seconds) {
  return static_cast<int>(seconds * static_cast<float>(kRate) + 0.5f);
}

inline float MidiHz(int note) {
  return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

// The part after the point, for x >= 0.
inline float Fraction(float x) {
  return x - static_cast<float>(static_cast<int>(x));
}

}  // namespace updraft::synth
