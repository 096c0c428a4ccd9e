#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/synth/envelope.hpp"
#include "platform/audio/synth/state_variable_filter.hpp"

namespace updraft::synth {

// Seeded noise through a filter whose cutoff may sweep and wobble, under an envelope.
struct Hiss {
  int start = 0;
  int length = 0;
  float gain = 1.0f;
  Envelope envelope;
  Filter filter = Filter::kLowPass;
  float hz = 1000.0f;
  float sweepToHz = 0.0f;  // 0 keeps the cutoff
  float q = 0.707f;
  float wobbleHz = 0.0f;  // cutoff swings by `wobbleDepth` octaves at this rate
  float wobbleDepth = 0.0f;
  std::uint32_t seed = 1;
};

// Mixes the hiss into `out`; with `wrap` it runs on from the buffer's start past its end.
void AddHiss(std::vector<float>& out, const Hiss& hiss, bool wrap = false);

}  // namespace updraft::synth
