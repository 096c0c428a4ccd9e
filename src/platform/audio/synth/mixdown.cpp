/*
 * Builds and finishes sample buffers: it renders a tone, layers sounds into a looping song, scales
 * to a peak and fades the ends.
 */
#include "platform/audio/synth/mixdown.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/audio/synth/synth_basics.hpp"

namespace updraft::synth {

namespace {

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace

std::vector<float> RenderTone(Tone tone) {
  tone.start = 0;
  std::vector<float> out(static_cast<std::size_t>(tone.length), 0.0f);
  AddTone(out, tone);
  return out;
}

void Stamp(std::vector<float>& song, const std::vector<float>& sound, int start, float gain) {
  const std::size_t size = song.size();
  // The song must not be empty, as its size is the divisor here.
  std::size_t at = static_cast<std::size_t>(start) % size;
  std::size_t from = 0;
  while (from < sound.size()) {
    // A sound of 25 samples at start 8 in a song of 10 goes in as runs of 2, 10, 10 and 3.
    const std::size_t run = std::min(sound.size() - from, size - at);
    for (std::size_t i = 0; i < run; ++i) song[at + i] += gain * sound[from + i];
    from += run;
    at = 0;
  }
}

void Normalise(std::vector<float>& samples, float peak) {
  const float loudest = Peak(samples);
  // Silence would otherwise divide by zero.
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& s : samples) s *= scale;
}

void FadeEnds(std::vector<float>& samples) {
  const int size = static_cast<int>(samples.size());
  // A quarter of the size caps each fade, so the two never overlap in a short sound.
  const int in = std::min(64, size / 4);
  const int out = std::min(Samples(0.01f), size / 4);
  for (int i = 0; i < in; ++i) {
    samples[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
  }
  for (int i = 0; i < out; ++i) {
    samples[static_cast<std::size_t>(size - 1 - i)] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

}  // namespace updraft::synth
