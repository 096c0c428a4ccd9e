#pragma once

#include <array>

#include "platform/audio/synth/envelope.hpp"
#include "platform/audio/synth/synth_basics.hpp"

namespace updraft::synth {

// An envelope worked out over one sound of `length` samples, a block at a time.
class EnvelopeRun {
 public:
  EnvelopeRun(const Envelope& envelope, int length);

  // Gains for samples [from, from + count), count at most kBlock, called block after block.
  void Fill(int from, int count, float* gains);

 private:
  float Hump(int i) const;

  bool hump;
  int length;
  int attack;
  int release;
  float peak;
  float perSample;
  float riseTurns = 0.25f / peak;
  float fallTurns = 0.25f / (1.0f - peak);
  std::array<float, kBlock + 1> decayPowers{};
  float level = 1.0f;
};

}  // namespace updraft::synth
