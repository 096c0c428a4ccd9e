/*
 * Mixes tones, filtered noise and bells into buffers of float samples, one buffer per sound. Each
 * Render method allocates a silent buffer for the whole clip and adds its layers on top, so layers
 * may overlap freely. The order matters only where a step reworks what is already there, as the
 * engine's cross-fade and the thud's drive do. Nothing is shared between calls, and noise seeds
 * are constants or fields.
 */
#include "scene/sound_recipes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/audio/synth/bell.hpp"
#include "platform/audio/synth/hiss.hpp"
#include "platform/audio/synth/noise.hpp"
#include "platform/audio/synth/synth_basics.hpp"
#include "platform/audio/synth/tone.hpp"

namespace updraft {

using synth::AddBell;
using synth::AddHiss;
using synth::AddTone;
using synth::Filter;
using synth::Hiss;
using synth::kPi;
using synth::kRate;
using synth::MidiHz;
using synth::Noise;
using synth::Samples;
using synth::Tone;
using synth::Wave;

// ---- interface and movement ----

std::vector<float> Whoosh::Render() const {
  std::vector<float> out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
  const Hiss hiss{.length = static_cast<int>(out.size()),
                  .envelope = {.hump = true, .peakAt = peakAt},
                  .filter = Filter::kBandPass,
                  .hz = fromHz,
                  .sweepToHz = toHz,
                  .q = q,
                  .seed = seed};
  AddHiss(out, hiss);
  // A second, darker layer gives the air some body.
  Hiss body = hiss;
  // The darker layer starts an octave below the first and ends at 0.4 of its target: 900 to 4200
  // Hz becomes 450 to 1680 Hz. The copied envelope makes both swell together.
  body.filter = Filter::kLowPass;
  body.hz = fromHz * 0.5f;
  body.sweepToHz = toHz * 0.4f;
  body.gain = 0.5f;
  // Another seed keeps this noise from repeating the first layer's. Each whoosh so uses two
  // neighbouring seeds: 11 takes 12 as well.
  body.seed = seed + 1;
  AddHiss(out, body);
  return out;
}

std::vector<float> Pop::Render() const {
  std::vector<float> out(static_cast<std::size_t>(Samples(0.09f)), 0.0f);
  AddTone(out, Tone{.length = static_cast<int>(out.size()),
                    .hz = 420.0f,
                    .glideToHz = 1150.0f,
                    .glideSeconds = 0.035f,
                    .envelope = {.attack = 0.002f, .decay = 0.028f, .release = 0.02f}});
  return out;
}

std::vector<float> Till::Render() const {
  std::vector<float> out(static_cast<std::size_t>(Samples(0.9f)), 0.0f);
  // The drawer's "cha", then the two-note ring of the till.
  for (int i = 0; i < 2; ++i) {
    // The bursts start at 0 and 35 ms and last 50 ms each, so they overlap by 15 ms; separate
    // seeds keep them from being one burst repeated.
    AddHiss(out, Hiss{.start = Samples(0.035f * static_cast<float>(i)),
                      .length = Samples(0.05f),
                      .gain = 0.35f,
                      .envelope = {.attack = 0.001f, .decay = 0.012f, .release = 0.01f},
                      .filter = Filter::kHighPass,
                      .hz = 3500.0f,
                      .seed = 7u + static_cast<std::uint32_t>(i)});
  }
  AddBell(out, Samples(0.08f), MidiHz(88), 0.7f, 0.45f);
  AddBell(out, Samples(0.16f), MidiHz(95), 0.7f, 0.5f);
  return out;
}

std::vector<float> Chime::Render() const {
  std::vector<float> out(static_cast<std::size_t>(Samples(0.38f)), 0.0f);
  AddTone(out, Tone{.length = Samples(0.075f),
                    .hz = MidiHz(83),
                    .wave = Wave::kSoftSquare,
                    .gain = 0.8f,
                    .envelope = {.attack = 0.002f, .release = 0.01f}});
  // Starting 5 ms before the first note ends avoids a gap. 0.07 + 0.31 s fills the 0.38 s clip
  // exactly, so a longer note needs a longer buffer.
  AddTone(out, Tone{.start = Samples(0.07f),
                    .length = Samples(0.31f),
                    .hz = MidiHz(88),
                    .wave = Wave::kSoftSquare,
                    .envelope = {.attack = 0.002f, .decay = 0.11f, .release = 0.04f}});
  return out;
}

std::vector<float> Sweep::Render() const {
  std::vector<float> out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
  const Tone lead{.length = static_cast<int>(out.size()),
                  .hz = fromHz,
                  .glideToHz = toHz,
                  .glideSeconds = seconds * 0.85f,
                  .wave = Wave::kSoftSquare,
                  .envelope = {.attack = 0.01f, .release = seconds * 0.25f},
                  .vibratoDepth = 0.01f,
                  .vibratoHz = 7.0f,
                  .tremoloDepth = 0.35f,
                  .tremoloHz = 16.0f};
  AddTone(out, lead);
  Tone fifth = lead;
  // Raising both ends of the glide by the same ratio keeps the interval at start and finish: 330
  // to 1320 Hz becomes 495 to 1980 Hz. The copied vibrato and tremolo keep the voices wobbling
  // together.
  fifth.hz *= 1.5f;
  fifth.glideToHz *= 1.5f;
  fifth.wave = Wave::kSine;
  fifth.gain = 0.35f;
  AddTone(out, fifth);
  return out;
}

std::vector<float> Engine::Render() const {
  // Two seconds of rushing air over an engine drone. Every tone and wobble completes whole
  // cycles in the loop; the air, being noise, is cross-faded into its own start.
  constexpr int kLength = 2 * kRate;
  constexpr int kFade = kRate / 4;
  // The noise runs a quarter second past the loop; that tail is what gets faded into the opening.
  std::vector<float> air(kLength + kFade, 0.0f);
  // No attack or release, since a fade at either end would be heard as a dip on each pass. The
  // wobble is back at the same phase after two seconds, so tail and opening match where they are
  // mixed.
  AddHiss(air, Hiss{.length = kLength + kFade,
                    .gain = 0.9f,
                    .envelope = {.attack = 0.0f, .release = 0.0f, .hump = false},
                    .filter = Filter::kLowPass,
                    .hz = 900.0f,
                    .q = 0.9f,
                    .wobbleHz = 1.0f,
                    .wobbleDepth = 0.6f,
                    .seed = 31});
  AddHiss(air, Hiss{.length = kLength + kFade,
                    .gain = 0.35f,
                    .envelope = {.attack = 0.0f, .release = 0.0f},
                    .filter = Filter::kBandPass,
                    .hz = 2600.0f,
                    .q = 1.4f,
                    .wobbleHz = 2.0f,
                    .wobbleDepth = 0.5f,
                    .seed = 32});
  std::vector<float> out(kLength, 0.0f);
  // At i = 0 the output is purely air[kLength], the sample that follows the loop's last one, so
  // the jump back to the start continues the same stretch of noise.
  for (int i = 0; i < kLength; ++i) {
    float sample = air[static_cast<std::size_t>(i)];
    if (i < kFade) {
      // Equal power, since the two ends of the noise are unrelated.
      const float t = static_cast<float>(i) / kFade;
      const float wrapped = air[static_cast<std::size_t>(kLength + i)];
      // The squares of the two weights add up to 1. Halfway both are about 0.707, where linear
      // weights of 0.5 would leave a dip in loudness.
      sample = sample * std::sin(0.5f * kPi * t) + wrapped * std::cos(0.5f * kPi * t);
    }
    out[static_cast<std::size_t>(i)] = sample;
  }
  // Added after the cross-fade, so the drone is not mixed with itself. In two seconds 55 Hz makes
  // 110 cycles and the tremolo 8; a new value must also give a whole number.
  AddTone(out,
          Tone{.length = kLength,
               .hz = 55.0f,
               .wave = Wave::kEngine,
               .gain = 0.55f,
               .envelope = {.attack = 0.0f, .release = 0.0f},
               .tremoloDepth = 0.3f,
               .tremoloHz = 4.0f},
          true);
  return out;
}

// ---- hits ----

std::vector<float> Shatter::Render() const {
  std::vector<float> out(static_cast<std::size_t>(Samples(0.9f)), 0.0f);
  AddHiss(out, Hiss{.length = Samples(0.25f),
                    .gain = 0.5f,
                    .envelope = {.attack = 0.001f, .decay = 0.05f, .release = 0.05f},
                    .filter = Filter::kHighPass,
                    .hz = 2500.0f,
                    .seed = 41});
  // Shards: bright inharmonic pings scattered over the first half second, later ones smaller.
  Noise random{0x5eed1234u};
  // The generator starts from the same seed in each call, and a shard draws start, ring, pitch and
  // gain in that order. Adding, dropping or moving a draw changes the shards after it.
  for (int i = 0; i < 18; ++i) {
    const float when = i < 8 ? random.Between(0.0f, 0.05f) : random.Between(0.05f, 0.5f);
    const float ring = random.Between(0.05f, 0.3f);
    // The cap keeps late shards inside the 0.9 s clip: one starting at 0.5 s with a ring of 0.3 s
    // gets 0.38 s, not 0.6 s. Starts reach 0.5 s at the latest, so the length stays positive.
    AddTone(out, Tone{.start = Samples(when),
                      .length = Samples(std::min(ring * 2.0f, 0.88f - when)),
                      .hz = random.Between(2200.0f, 7000.0f),
                      .gain = random.Between(0.15f, 0.35f) * (i < 8 ? 1.0f : 0.6f),
                      .envelope = {.attack = 0.001f, .decay = ring * 0.4f, .release = 0.02f}});
  }
  return out;
}

std::vector<float> Thud::Render() const {
  std::vector<float> out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
  AddTone(out, Tone{.length = static_cast<int>(out.size()),
                    .hz = fromHz,
                    .glideToHz = toHz,
                    .glideSeconds = seconds * 0.35f,
                    .envelope = {.attack = 0.001f, .decay = seconds * 0.4f, .release = seconds * 0.2f}});
  // Both layers must be in the buffer before the drive below, which shapes them as one sound and
  // holds their sum between -1 and 1.
  AddHiss(out, Hiss{.length = static_cast<int>(out.size()) / 2,
                    .gain = 0.6f,
                    .envelope = {.attack = 0.001f, .decay = seconds * 0.12f, .release = 0.02f},
                    .filter = Filter::kLowPass,
                    .hz = noiseHz,
                    .seed = 51});
  // A little drive rounds the thump into something felt rather than heard as a beep.
  for (float& s : out) s = std::tanh(1.8f * s);
  return out;
}

// ---- rewards ----

std::vector<float> Fanfare::Render() const {
  std::vector<float> out(static_cast<std::size_t>(Samples(1.3f)), 0.0f);
  constexpr std::array<int, 3> kPickup{79, 84, 88};
  for (std::size_t i = 0; i < kPickup.size(); ++i) {
    // The notes start at 0, 0.11 and 0.22 s with 10 ms of rest after each. The chord at 0.33 s
    // falls on the next step, so change the two timings together.
    AddTone(out, Tone{.start = Samples(0.11f * static_cast<float>(i)),
                      .length = Samples(0.1f),
                      .hz = MidiHz(kPickup[i]),
                      .wave = Wave::kBrass,
                      .gain = 0.7f,
                      .envelope = {.attack = 0.006f, .release = 0.03f}});
  }
  constexpr std::array<std::pair<int, float>, 3> kChord{{{91, 0.8f}, {88, 0.35f}, {84, 0.3f}}};
  for (const auto& [note, gain] : kChord) {
    AddTone(out, Tone{.start = Samples(0.33f),
                      .length = Samples(0.95f),
                      .hz = MidiHz(note),
                      .wave = Wave::kBrass,
                      .gain = gain,
                      .envelope = {.attack = 0.01f, .decay = 0.8f, .release = 0.35f},
                      .vibratoDepth = 0.006f,
                      .vibratoHz = 6.0f});
  }
  return out;
}

std::vector<float> Shimmer::Render() const {
  std::vector<float> out(static_cast<std::size_t>(Samples(1.4f)), 0.0f);
  AddTone(out, Tone{.length = static_cast<int>(out.size()),
                    .hz = MidiHz(72),
                    .gain = 0.25f,
                    .envelope = {.hump = true, .peakAt = 0.35f},
                    .tremoloDepth = 0.4f,
                    .tremoloHz = 9.0f});
  AddTone(out, Tone{.length = static_cast<int>(out.size()),
                    .hz = MidiHz(79),
                    .gain = 0.18f,
                    .envelope = {.hump = true, .peakAt = 0.4f},
                    .tremoloDepth = 0.4f,
                    .tremoloHz = 11.0f});
  constexpr std::array<int, 6> kRise{84, 88, 91, 96, 100, 103};
  for (std::size_t i = 0; i < kRise.size(); ++i) {
    const int start = Samples(0.1f + 0.08f * static_cast<float>(i));
    // The second term is the time left in the 1.4 s clip after this start. With six bells the 0.8
    // s cap wins each time; it would first give way at i = 7, where 0.74 s remains.
    AddBell(out, start, MidiHz(kRise[i]), std::min(0.8f, 1.3f - 0.08f * static_cast<float>(i)), 0.22f);
  }
  AddHiss(out, Hiss{.length = static_cast<int>(out.size()),
                    .gain = 0.06f,
                    .envelope = {.hump = true, .peakAt = 0.5f},
                    .filter = Filter::kHighPass,
                    .hz = 6000.0f,
                    .seed = 61});
  return out;
}

namespace {

// Adds a short ping and a shorter click of noise at the same `start`, counted in samples. `wrap`
// goes on to both; the looping clip sets it, the one-shot leaves it off.
void AddTick(std::vector<float>& out, int start, float hz, std::uint32_t seed, bool wrap = false) {
  AddTone(out,
          Tone{.start = start,
               .length = Samples(0.03f),
               .hz = hz,
               .gain = 0.7f,
               .envelope = {.attack = 0.001f, .decay = 0.006f, .release = 0.01f}},
          wrap);
  AddHiss(out,
          Hiss{.start = start,
               .length = Samples(0.02f),
               .gain = 0.5f,
               .envelope = {.attack = 0.001f, .decay = 0.004f, .release = 0.008f},
               .filter = Filter::kBandPass,
               .hz = 3500.0f,
               .q = 1.5f,
               .seed = seed},
          wrap);
}

}  // namespace

std::vector<float> Ticks::Render() const {
  // Eight ticks that loop; each tick dies out well before the next so the seam is silent.
  constexpr int kTick = 3300;
  // With 220 samples to 5 ms, a tick's slot is 75 ms. The last tick starts at 220 + 7 * 3300 =
  // 23320, leaving 3080 samples, 70 ms, for its 30 ms of sound.
  std::vector<float> out(8 * kTick, 0.0f);
  constexpr int kLead = 220;  // 5 ms of quiet before each tick, so the clip opens silent
  for (int i = 0; i < 8; ++i) {
    // An even number of ticks keeps the two pitches alternating across the seam.
    AddTick(out, kLead + i * kTick, i % 2 == 0 ? 2400.0f : 2250.0f, 70u + static_cast<std::uint32_t>(i), true);
  }
  return out;
}

std::vector<float> SlowingTicks::Render() const {
  // Gap i is the wait after tick i, and the last one leads to the bell. The first equals the 75 ms
  // of the looping ticks, so both clips share a pace there.
  constexpr std::array<float, 8> kGaps{0.075f, 0.085f, 0.1f, 0.12f, 0.15f, 0.19f, 0.24f, 0.3f};
  std::vector<float> out(static_cast<std::size_t>(Samples(2.2f)), 0.0f);
  float when = 0.005f;
  for (std::size_t i = 0; i < kGaps.size(); ++i) {
    AddTick(out, Samples(when), i % 2 == 0 ? 2400.0f : 2250.0f, 80u + static_cast<std::uint32_t>(i));
    when += kGaps[i];
  }
  // The gaps add up to 1.26 s, so the bell comes at 1.265 s and its 0.85 s end at 2.115 s, inside
  // the 2.2 s clip. Slower gaps need a longer buffer.
  AddBell(out, Samples(when), MidiHz(91), 0.85f, 0.6f);
  return out;
}

std::vector<float> Beep::Render() const {
  std::vector<float> out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
  // The decay is set longer than the note, 0.27 s for a 0.18 s beep, so the tone is still sounding
  // when the release ends it.
  AddTone(out, Tone{.length = static_cast<int>(out.size()),
                    .hz = MidiHz(note),
                    .wave = Wave::kSoftSquare,
                    .envelope = {.attack = 0.004f, .decay = seconds * 1.5f, .release = seconds * 0.35f}});
  return out;
}

}  // namespace updraft
