#include "platform/audio/synth/tone.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/audio/synth/envelope_run.hpp"
#include "platform/audio/synth/sample_cursor.hpp"
#include "platform/audio/synth/synth_basics.hpp"

namespace updraft::synth {

namespace {

// How far into a block each sample's phase is, in units of the block's first step: just
// the sample's index when the pitch holds, the sum of the growing steps while it glides.
struct BlockSteps {
  explicit BlockSteps(float glide) {
    float power = 1.0f;
    for (std::size_t j = 0; j <= kBlock; ++j) {
      held[j] = static_cast<float>(j);
      glidePowers[j] = power;
      if (j < kBlock) gliding[j + 1] = gliding[j] + power;
      power *= glide;
    }
  }

  std::array<float, kBlock + 1> held{};
  std::array<float, kBlock + 1> gliding{};
  std::array<float, kBlock + 1> glidePowers{};
};

// The tone comes by value so the compiler knows the output cannot overwrite it, and the
// modulations are template switches so plain tones, most of the work, skip them.
template <bool kVibrato, bool kTremolo>
void RunTone(std::vector<float>& out, const Tone tone, bool wrap) {
  const WaveTables& waves = WaveTables::Get();
  SampleCursor cursor(out, tone.start, wrap);
  EnvelopeRun envelope(tone.envelope, tone.length);
  const int glideLength = tone.glideToHz > 0.0f ? std::max(1, Samples(tone.glideSeconds)) : 0;
  const float glide = glideLength > 0 ? tone.glideToHz / tone.hz : 1.0f;
  const BlockSteps steps(std::pow(glide, 1.0f / static_cast<float>(std::max(1, glideLength))));
  const float vibratoStep = tone.vibratoHz / kRate;
  const float tremoloStep = tone.tremoloHz / kRate;
  float step = tone.hz / kRate;
  float phase = 0.0f;
  float vibratoPhase = 0.25f;  // a cosine: the wobble below starts from nothing
  float tremoloPhase = 0.0f;
  std::array<float, kBlock> gains{};
  std::array<float, kBlock> block{};
  for (int done = 0; done < tone.length;) {
    const bool inGlide = done < glideLength;
    const int count = std::min({kBlock, tone.length - done, inGlide ? glideLength - done : kBlock});
    const float* offsets = inGlide ? steps.gliding.data() : steps.held.data();
    // Vibrato as the phase wobble that the same pitch wobble would build up, so no sample
    // needs the one before it.
    const float wobble = kVibrato ? tone.vibratoDepth * step / (2.0f * kPi * vibratoStep) : 0.0f;
    envelope.Fill(done, count, gains.data());
    for (int j = 0; j < count; ++j) {
      const auto jf = static_cast<float>(j);
      float p = phase + step * offsets[j];
      if constexpr (kVibrato) p += wobble * (1.0f - waves.At(Wave::kSine, vibratoPhase + jf * vibratoStep));
      float value = gains[static_cast<std::size_t>(j)] * waves.At(tone.wave, p);
      if constexpr (kTremolo) {
        const float swing = 0.5f + 0.5f * waves.At(Wave::kSine, tremoloPhase + jf * tremoloStep);
        value *= 1.0f - tone.tremoloDepth * swing;
      }
      block[static_cast<std::size_t>(j)] = tone.gain * value;
    }
    if (!cursor.Add(block.data(), count)) return;
    phase = Fraction(phase + step * offsets[count]);
    if (inGlide) step *= steps.glidePowers[static_cast<std::size_t>(count)];
    if constexpr (kVibrato) vibratoPhase = Fraction(vibratoPhase + static_cast<float>(count) * vibratoStep);
    if constexpr (kTremolo) tremoloPhase = Fraction(tremoloPhase + static_cast<float>(count) * tremoloStep);
    done += count;
  }
}

}  // namespace

void AddTone(std::vector<float>& out, const Tone& tone, bool wrap) {
  const bool vibrato = tone.vibratoDepth > 0.0f && tone.vibratoHz > 0.0f;
  const bool tremolo = tone.tremoloDepth > 0.0f && tone.tremoloHz > 0.0f;
  if (vibrato && tremolo) return RunTone<true, true>(out, tone, wrap);
  if (vibrato) return RunTone<true, false>(out, tone, wrap);
  if (tremolo) return RunTone<false, true>(out, tone, wrap);
  RunTone<false, false>(out, tone, wrap);
}

}  // namespace updraft::synth
