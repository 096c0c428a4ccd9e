#pragma once

namespace updraft::synth {

// Level over a sound's life. Percussive: a short rise, an exponential fall, and a release
// that lands exactly on zero (a zero attack or release leaves that end open, for loops).
// Hump: a smooth swell and fade, peaking at `peakAt`.
struct Envelope {
  float attack = 0.004f;
  float decay = 0.0f;  // seconds to fall by e; 0 holds the level
  float release = 0.02f;
  bool hump = false;
  float peakAt = 0.5f;
};

}  // namespace updraft::synth
