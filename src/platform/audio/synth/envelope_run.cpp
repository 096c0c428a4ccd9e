/*
 * Turns an envelope into per-sample gains, one block after another. The constructor tabulates one
 * block of decay, and Fill scales that table by a level carried from call to call before shaping
 * the attack and release. A hump skips all this and is worked out from the sample index alone.
 */
#include "platform/audio/synth/envelope_run.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/audio/synth/wave_tables.hpp"

namespace updraft::synth {

namespace {

float Smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

EnvelopeRun::EnvelopeRun(const Envelope& envelope, int length)
    : hump(envelope.hump),
      length(length),
      attack(std::max(0, Samples(envelope.attack))),
      release(std::clamp(Samples(envelope.release), 0, length)),
      peak(std::clamp(envelope.peakAt, 0.01f, 0.99f)),
      perSample(1.0f / static_cast<float>(std::max(1, length - 1))) {
  const float step = envelope.decay > 0.0f ? std::exp(-1.0f / (envelope.decay * kRate)) : 1.0f;
  float power = 1.0f;
  for (float& p : decayPowers) {
    p = power;
    power *= step;
  }
}

void EnvelopeRun::Fill(int from, int count, float* gains) {
  if (hump) {
    for (int j = 0; j < count; ++j) gains[j] = Hump(from + j);
    return;
  }
  for (int j = 0; j < count; ++j) gains[j] = level * decayPowers[static_cast<std::size_t>(j)];
  // Carries the decay into the next block, so blocks must come in order; a full one reads the
  // table's extra entry.
  level *= decayPowers[static_cast<std::size_t>(count)];
  for (int j = 0; j < count && from + j < attack; ++j) {
    gains[j] *= Smooth(static_cast<float>(from + j) / static_cast<float>(attack));
  }
  // With length 1000 and release 100, sample 900 gets 0.99 and sample 999 gets 0. A zero release
  // leaves the loop empty for blocks within the length.
  for (int j = std::max(0, length - release - from); j < count; ++j) {
    gains[j] *= static_cast<float>(length - 1 - from - j) / static_cast<float>(release);
  }
}

float EnvelopeRun::Hump(int i) const {
  const float t = static_cast<float>(i) * perSample;
  // A quarter turn of sine up to the peak and back down after it.
  const float turn = t < peak ? riseTurns * t : fallTurns * (1.0f - t);
  const float s = WaveTables::Get().At(Wave::kSine, turn);
  return s * s;
}

}  // namespace updraft::synth
