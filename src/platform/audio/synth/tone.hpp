#pragma once

#include <vector>

#include "platform/audio/synth/envelope.hpp"
#include "platform/audio/synth/wave_tables.hpp"

namespace updraft::synth {

// One note of an oscillator: where it starts in the buffer, how long it lasts, its pitch
// (optionally gliding to another), its wave, level and envelope, and a vibrato and tremolo.
struct Tone {
  int start = 0;
  int length = 0;
  float hz = 440.0f;
  float glideToHz = 0.0f;  // 0 keeps the pitch
  float glideSeconds = 0.0f;
  Wave wave = Wave::kSine;
  float gain = 1.0f;
  Envelope envelope;
  float vibratoDepth = 0.0f;  // fraction of the pitch
  float vibratoHz = 0.0f;
  float tremoloDepth = 0.0f;
  float tremoloHz = 0.0f;
};

// Mixes the tone into `out`; with `wrap` it runs on from the buffer's start past its end.
void AddTone(std::vector<float>& out, const Tone& tone, bool wrap = false);

}  // namespace updraft::synth
