#pragma once

#include <vector>

#include "platform/audio/synth/tone.hpp"

namespace updraft::synth {

// A tone alone in a buffer of its own length, ready to be stamped many times.
std::vector<float> RenderTone(Tone tone);
// Adds `sound` × `gain` into `song` at `start`, wrapping past the song's end to its start.
void Stamp(std::vector<float>& song, const std::vector<float>& sound, int start, float gain = 1.0f);
// Scales the samples so the loudest is at `peak`; silence stays silence.
void Normalise(std::vector<float>& samples, float peak);
// The last guard against clicks on one-shots: a few milliseconds of fade at either end.
void FadeEnds(std::vector<float>& samples);

}  // namespace updraft::synth
