#include "scene/sound_bank.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <utility>

namespace updraft {

namespace {

using Rendered = SoundBank::Rendered;

constexpr int kRate = SoundBank::kSampleRate;
constexpr float kPi = 3.14159265f;

int Samples(float seconds) {
  return static_cast<int>(seconds * static_cast<float>(kRate) + 0.5f);
}

float MidiHz(int note) {
  return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

// Our own seeded generator, so every build of every sound is the same.
struct Noise {
  std::uint32_t state;

  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
  float Between(float low, float high) { return low + (high - low) * (Next() * 0.5f + 0.5f); }
};

enum class Wave { kSine, kSoftSquare, kTriangle, kBrass, kRoundBass, kEngine };

// One cycle of each wave, band-limited by construction (a few partials) so the high notes
// never turn harsh. A table read is far cheaper than summing sines for every sample of half
// a minute of music.
class WaveTables {
 public:
  static constexpr int kSize = 2048;

  static const WaveTables& Get() {
    static const WaveTables tables;
    return tables;
  }

  // Any phase >= 0 (below a few thousand turns); whole turns wrap away in the index.
  float At(Wave wave, float phase) const {
    const auto& table = tables[static_cast<std::size_t>(wave)];
    const float position = phase * kSize;
    const int whole = static_cast<int>(position);  // signed: the cheap conversion on x86
    const float fraction = position - static_cast<float>(whole);
    const auto index = static_cast<std::size_t>(whole & (kSize - 1));
    const float a = table[index];
    const float b = table[index + 1];
    return a + (b - a) * fraction;
  }

 private:
  static double Triangle(double turns) { return 4.0 * std::fabs(turns - std::floor(turns) - 0.5) - 1.0; }

  WaveTables() {
    for (std::size_t i = 0; i <= kSize; ++i) {
      const double turn = static_cast<double>(i) / kSize;
      const double x = 2.0 * 3.14159265358979 * turn;
      tables[0][i] = static_cast<float>(std::sin(x));
      tables[1][i] = static_cast<float>(0.75 * (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5));
      tables[2][i] = static_cast<float>(Triangle(turn));
      tables[3][i] = static_cast<float>(
          0.55 * (std::sin(x) + 0.5 * std::sin(2 * x) + 0.33 * std::sin(3 * x) + 0.25 * std::sin(4 * x)));
      // A triangle thickened with its own fundamental: a bass that is warm rather than buzzy.
      tables[4][i] = static_cast<float>(0.68 * tables[2][i] + 0.32 * std::sin(x));
      // The boost's engine: a triangle with its second and third harmonics as triangles too.
      tables[5][i] = static_cast<float>(0.52 * tables[2][i] + 0.33 * Triangle(2 * turn) + 0.15 * Triangle(3 * turn));
    }
  }

  // One guard sample past the end so interpolation never has to wrap.
  std::array<std::array<float, kSize + 1>, 6> tables{};
};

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

// Sounds are rendered in short blocks. Inside a block every sample is worked out from the
// block's start alone, so the processor overlaps them instead of waiting on a running phase
// or level from the sample before; that makes rendering several times faster.
constexpr int kBlock = 64;

class EnvelopeRun {
 public:
  EnvelopeRun(const Envelope& envelope, int length)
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

  // Gains for samples [from, from + count), count at most kBlock, called block after block.
  void Fill(int from, int count, float* gains) {
    if (hump) {
      for (int j = 0; j < count; ++j) gains[j] = Hump(from + j);
      return;
    }
    for (int j = 0; j < count; ++j) gains[j] = level * decayPowers[static_cast<std::size_t>(j)];
    level *= decayPowers[static_cast<std::size_t>(count)];
    for (int j = 0; j < count && from + j < attack; ++j) {
      gains[j] *= Smooth(static_cast<float>(from + j) / static_cast<float>(attack));
    }
    for (int j = std::max(0, length - release - from); j < count; ++j) {
      gains[j] *= static_cast<float>(length - 1 - from - j) / static_cast<float>(release);
    }
  }

 private:
  static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

  float Hump(int i) const {
    const float t = static_cast<float>(i) * perSample;
    // A quarter turn of sine up to the peak and back down after it.
    const float turn = t < peak ? riseTurns * t : fallTurns * (1.0f - t);
    const float s = WaveTables::Get().At(Wave::kSine, turn);
    return s * s;
  }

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

// Walks a buffer from `start`, either stopping at its end (one-shots) or wrapping around
// it (loops), which is what makes a loop's seam exactly as smooth as the rest of it.
class Cursor {
 public:
  Cursor(std::vector<float>& out, int start, bool wrap)
      : data(out.data()), size(static_cast<int>(out.size())), index(start), wrap(wrap) {
    if (wrap && size > 0) index %= size;
  }

  // Mixes in a block; false once a one-shot's buffer is full.
  bool Add(const float* values, int count) {
    int written = 0;
    while (written < count) {
      if (index >= size) {
        if (!wrap || size == 0) return false;
        index = 0;
      }
      const int run = std::min(count - written, size - index);
      for (int j = 0; j < run; ++j) data[index + j] += values[written + j];
      index += run;
      written += run;
    }
    return true;
  }

 private:
  float* data;
  int size;
  int index;
  bool wrap;
};

float Fraction(float x) {
  return x - static_cast<float>(static_cast<int>(x));
}  // x >= 0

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
  Cursor cursor(out, tone.start, wrap);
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

void AddTone(std::vector<float>& out, const Tone& tone, bool wrap = false) {
  const bool vibrato = tone.vibratoDepth > 0.0f && tone.vibratoHz > 0.0f;
  const bool tremolo = tone.tremoloDepth > 0.0f && tone.tremoloHz > 0.0f;
  if (vibrato && tremolo) return RunTone<true, true>(out, tone, wrap);
  if (vibrato) return RunTone<true, false>(out, tone, wrap);
  if (tremolo) return RunTone<false, true>(out, tone, wrap);
  RunTone<false, false>(out, tone, wrap);
}

enum class Filter { kLowPass, kBandPass, kHighPass };

// A state-variable filter in its trapezoidal form: stays stable while the cutoff sweeps.
class Svf {
 public:
  void Tune(float hz, float q) {
    const float g = std::tan(kPi * std::clamp(hz, 20.0f, 0.45f * kRate) / kRate);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }

  float Run(float in, Filter filter) {
    const float v3 = in - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    switch (filter) {
      case Filter::kLowPass:
        return v2;
      case Filter::kBandPass:
        return v1;
      case Filter::kHighPass:
        return in - k * v1 - v2;
    }
    return v2;
  }

 private:
  float k = 1.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
  float ic1 = 0.0f, ic2 = 0.0f;
};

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

void AddHiss(std::vector<float>& out, const Hiss& hiss, bool wrap = false) {
  constexpr int kRetune = 32;  // the cutoff moves slowly; a tan per sample would be waste
  static_assert(kBlock % kRetune == 0);
  Cursor cursor(out, hiss.start, wrap);
  EnvelopeRun envelope(hiss.envelope, hiss.length);
  Noise noise{hiss.seed * 2654435761u + 12345u};
  Svf svf;
  const Filter filter = hiss.filter;
  const float sweep = hiss.sweepToHz > 0.0f ? hiss.sweepToHz / hiss.hz : 1.0f;
  std::array<float, kBlock> gains{};
  std::array<float, kBlock> block{};
  for (int done = 0; done < hiss.length; done += kBlock) {
    const int count = std::min(kBlock, hiss.length - done);
    envelope.Fill(done, count, gains.data());
    for (int j = 0; j < count; ++j) {
      const int i = done + j;
      if (i % kRetune == 0) {
        const float t = static_cast<float>(i) / static_cast<float>(std::max(1, hiss.length - 1));
        const float seconds = static_cast<float>(i) / kRate;
        const float wobble = hiss.wobbleDepth * std::sin(2.0f * kPi * hiss.wobbleHz * seconds);
        svf.Tune(hiss.hz * std::pow(sweep, t) * std::exp2(wobble), hiss.q);
      }
      const float sample = svf.Run(noise.Next(), filter);
      block[static_cast<std::size_t>(j)] = hiss.gain * gains[static_cast<std::size_t>(j)] * sample;
    }
    if (!cursor.Add(block.data(), count)) return;
  }
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Normalise(std::vector<float>& samples, float peak) {
  const float loudest = Peak(samples);
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& s : samples) s *= scale;
}

// The last guard against clicks on one-shots: a few milliseconds of fade at either end.
void FadeEnds(std::vector<float>& samples) {
  const int size = static_cast<int>(samples.size());
  const int in = std::min(64, size / 4);
  const int out = std::min(Samples(0.01f), size / 4);
  for (int i = 0; i < in; ++i) {
    samples[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
  }
  for (int i = 0; i < out; ++i) {
    samples[static_cast<std::size_t>(size - 1 - i)] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

Rendered OneShot(std::string name, std::vector<float> samples, float peak) {
  Normalise(samples, peak);
  FadeEnds(samples);
  return Rendered{.name = std::move(name), .samples = std::move(samples)};
}

Rendered Loop(std::string name, std::vector<float> samples, float peak) {
  Normalise(samples, peak);
  return Rendered{.name = std::move(name), .samples = std::move(samples)};
}

// ---- the music: 16 bars at 140 bpm in C major, 27.4 s, rendered around its own seam ----

constexpr int kSixteenth = 4725;  // 140 bpm gives a whole number of samples per step
constexpr int kBarSteps = 16;
constexpr int kBars = 16;
constexpr int kSongSamples = kSixteenth * kBarSteps * kBars;

struct Chord {
  int root;                // bass note
  std::array<int, 4> arp;  // broken-chord notes, low to high
};

constexpr Chord kC{36, {60, 64, 67, 72}};
constexpr Chord kG{43, {59, 62, 67, 71}};
constexpr Chord kAm{45, {60, 64, 69, 72}};
constexpr Chord kF{41, {60, 65, 69, 72}};
constexpr Chord kEm{40, {59, 64, 67, 71}};

constexpr std::array<Chord, kBars> kProgression{kC, kG, kAm, kF, kC, kG, kAm, kF, kF, kG, kEm, kAm, kF, kG, kC, kG};

struct MelodyNote {
  int note;  // 0 rests
  int steps;
};

// Two statements of the hook, a lift in the middle, and a last phrase that leans on G so
// the seam back to bar one feels like a resolution rather than a restart.
constexpr std::array<MelodyNote, 80> kMelody{{
    {76, 2}, {79, 2}, {84, 4}, {83, 2}, {81, 2}, {79, 4},           // C
    {74, 2}, {79, 2}, {83, 4}, {81, 2}, {79, 2}, {74, 4},           // G
    {72, 2}, {76, 2}, {81, 4}, {79, 2}, {76, 2}, {72, 2}, {76, 2},  // Am
    {77, 4}, {81, 4}, {79, 6}, {0, 2},                              // F
    {76, 2}, {79, 2}, {84, 4}, {86, 2}, {84, 2}, {79, 4},           // C
    {83, 2}, {86, 2}, {83, 2}, {79, 2}, {81, 4}, {83, 4},           // G
    {84, 6}, {83, 2}, {81, 4}, {76, 4},                             // Am
    {77, 2}, {81, 2}, {84, 4}, {81, 2}, {84, 6},                    // F
    {81, 3}, {81, 1}, {84, 4}, {81, 4}, {77, 4},                    // F
    {79, 3}, {79, 1}, {83, 4}, {86, 4}, {83, 4},                    // G
    {79, 4}, {76, 4}, {83, 4}, {79, 4},                             // Em
    {81, 6}, {84, 2}, {88, 4}, {0, 4},                              // Am
    {86, 2}, {84, 2}, {81, 4}, {84, 4}, {77, 4},                    // F
    {83, 2}, {81, 2}, {79, 4}, {83, 4}, {86, 4},                    // G
    {88, 8}, {86, 4}, {84, 4},                                      // C
    {86, 4}, {83, 4}, {79, 6}, {0, 2},                              // G
}};

int StepStart(int bar, int step) {
  return (bar * kBarSteps + step) * kSixteenth;
}

// The song repeats the same few sounds hundreds of times, so each is rendered once and
// stamped wherever it plays: most of what keeps Build well inside its time budget.
std::vector<float> Render(Tone tone) {
  tone.start = 0;
  std::vector<float> out(static_cast<std::size_t>(tone.length), 0.0f);
  AddTone(out, tone);
  return out;
}

void Stamp(std::vector<float>& song, const std::vector<float>& sound, int start, float gain = 1.0f) {
  const std::size_t size = song.size();
  std::size_t at = static_cast<std::size_t>(start) % size;
  std::size_t from = 0;
  while (from < sound.size()) {
    const std::size_t run = std::min(sound.size() - from, size - at);
    for (std::size_t i = 0; i < run; ++i) song[at + i] += gain * sound[from + i];
    from += run;
    at = 0;
  }
}

class StampCache {
 public:
  template <typename Make>
  const std::vector<float>& Get(int key, Make make) {
    auto found = sounds.find(key);
    if (found == sounds.end()) found = sounds.emplace(key, make()).first;
    return found->second;
  }

 private:
  std::map<int, std::vector<float>> sounds;
};

void AddMelody(std::vector<float>& song) {
  // The lead sings through a dotted-eighth echo, stamped as two fainter repeats.
  constexpr std::array<std::pair<int, float>, 3> kTaps{{{0, 1.0f}, {3 * kSixteenth, 0.28f}, {6 * kSixteenth, 0.1f}}};
  StampCache notes;
  int step = 0;
  for (const MelodyNote& note : kMelody) {
    const int start = step * kSixteenth;
    step += note.steps;
    if (note.note == 0) continue;
    const std::vector<float>& sound = notes.Get(note.note * 64 + note.steps, [note] {
      return Render(Tone{.length = note.steps * kSixteenth - kSixteenth / 4,
                         .hz = MidiHz(note.note),
                         .wave = Wave::kSoftSquare,
                         .gain = 0.30f,
                         .envelope = {.attack = 0.008f, .decay = 0.9f, .release = 0.04f},
                         .vibratoDepth = 0.004f,
                         .vibratoHz = 5.5f});
    });
    for (const auto& [delay, gain] : kTaps) Stamp(song, sound, start + delay, gain);
  }
}

void AddArpeggio(std::vector<float>& song) {
  constexpr std::array<int, kBarSteps> kPattern{0, 1, 2, 3, 1, 2, 3, 2, 0, 1, 2, 3, 1, 2, 3, 2};
  StampCache plucks;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
    for (int step = 0; step < kBarSteps; ++step) {
      const int note = chord.arp[static_cast<std::size_t>(kPattern[static_cast<std::size_t>(step)])];
      const std::vector<float>& pluck = plucks.Get(note, [note] {
        return Render(Tone{.length = 2 * kSixteenth,
                           .hz = MidiHz(note),
                           .wave = Wave::kSoftSquare,
                           .gain = 0.08f,
                           .envelope = {.attack = 0.003f, .decay = 0.07f, .release = 0.03f}});
      });
      Stamp(song, pluck, StepStart(bar, step), step % 4 == 0 ? 1.4f : 1.0f);
    }
  }
}

void AddBass(std::vector<float>& song) {
  constexpr std::array<int, 8> kOffsets{0, 0, 12, 0, 0, 12, 7, 12};
  StampCache notes;
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = kProgression[static_cast<std::size_t>(bar)].root;
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int note = root + kOffsets[static_cast<std::size_t>(eighth)];
      const std::vector<float>& bass = notes.Get(note, [note] {
        return Render(Tone{.length = 2 * kSixteenth - kSixteenth / 3,
                           .hz = MidiHz(note),
                           .wave = Wave::kRoundBass,
                           .gain = 0.5f,
                           .envelope = {.attack = 0.004f, .decay = 0.22f, .release = 0.025f}});
      });
      Stamp(song, bass, StepStart(bar, 2 * eighth));
    }
  }
}

std::vector<float> Kick() {
  return Render(Tone{.length = Samples(0.28f),
                     .hz = 150.0f,
                     .glideToHz = 48.0f,
                     .glideSeconds = 0.09f,
                     .gain = 0.6f,
                     .envelope = {.attack = 0.001f, .decay = 0.11f, .release = 0.03f}});
}

std::vector<float> Snare(std::uint32_t seed) {
  std::vector<float> out = Render(Tone{.length = Samples(0.16f),
                                       .hz = 210.0f,
                                       .glideToHz = 170.0f,
                                       .glideSeconds = 0.05f,
                                       .gain = 0.18f,
                                       .envelope = {.attack = 0.001f, .decay = 0.035f, .release = 0.06f}});
  AddHiss(out, Hiss{.length = static_cast<int>(out.size()),
                    .gain = 0.55f,
                    .envelope = {.attack = 0.001f, .decay = 0.05f, .release = 0.03f},
                    .filter = Filter::kBandPass,
                    .hz = 1800.0f,
                    .q = 0.8f,
                    .seed = seed});
  return out;
}

std::vector<float> Hat(std::uint32_t seed) {
  std::vector<float> out(static_cast<std::size_t>(Samples(0.05f)), 0.0f);
  AddHiss(out, Hiss{.length = static_cast<int>(out.size()),
                    .envelope = {.attack = 0.0005f, .decay = 0.014f, .release = 0.01f},
                    .filter = Filter::kHighPass,
                    .hz = 7500.0f,
                    .q = 0.7f,
                    .seed = seed});
  return out;
}

void AddDrums(std::vector<float>& song) {
  // A few takes of each noisy drum, dealt in turn, so no two neighbouring hits are identical.
  constexpr std::size_t kTakes = 4;
  const std::vector<float> kick = Kick();
  std::array<std::vector<float>, kTakes> snares;
  std::array<std::vector<float>, kTakes> hats;
  for (std::size_t i = 0; i < kTakes; ++i) {
    snares[i] = Snare(101u + static_cast<std::uint32_t>(i));
    hats[i] = Hat(201u + static_cast<std::uint32_t>(i));
  }
  std::size_t snareTake = 0;
  std::size_t hatTake = 0;
  auto snare = [&](int bar, int step, float gain) {
    Stamp(song, snares[snareTake++ % kTakes], StepStart(bar, step), gain);
  };
  for (int bar = 0; bar < kBars; ++bar) {
    Stamp(song, kick, StepStart(bar, 0));
    Stamp(song, kick, StepStart(bar, 8));
    if (bar % 2 == 1) Stamp(song, kick, StepStart(bar, 10));
    snare(bar, 4, 1.0f);
    if (bar % 8 == 7) {
      for (int step = 12; step < 16; ++step) snare(bar, step, 0.55f + 0.15f * static_cast<float>(step - 12));
    } else {
      snare(bar, 12, 1.0f);
    }
    for (int step = 0; step < kBarSteps; step += 2) {
      Stamp(song, hats[hatTake++ % kTakes], StepStart(bar, step), step % 4 == 2 ? 0.16f : 0.09f);
    }
  }
}

Rendered Game() {
  std::vector<float> song(kSongSamples, 0.0f);
  AddBass(song);
  AddArpeggio(song);
  AddMelody(song);
  AddDrums(song);
  return Loop("game", std::move(song), 0.72f);
}

// ---- interface and movement ----

Rendered Whoosh(std::string name, float seconds, float fromHz, float toHz, float q, float peakAt, float level,
                 std::uint32_t seed) {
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
  body.filter = Filter::kLowPass;
  body.hz = fromHz * 0.5f;
  body.sweepToHz = toHz * 0.4f;
  body.gain = 0.5f;
  body.seed = seed + 1;
  AddHiss(out, body);
  return OneShot(std::move(name), std::move(out), level);
}

Rendered Pop() {
  std::vector<float> out(static_cast<std::size_t>(Samples(0.09f)), 0.0f);
  AddTone(out, Tone{.length = static_cast<int>(out.size()),
                    .hz = 420.0f,
                    .glideToHz = 1150.0f,
                    .glideSeconds = 0.035f,
                    .envelope = {.attack = 0.002f, .decay = 0.028f, .release = 0.02f}});
  return OneShot("pop", std::move(out), 0.6f);
}

// A struck bar: a fundamental with the slightly stretched partials that make it ring.
void AddBell(std::vector<float>& out, int start, float hz, float seconds, float gain) {
  constexpr std::array<std::array<float, 3>, 4> kPartials{{
      {1.0f, 1.0f, 1.0f},  // ratio, level, decay scale
      {2.0f, 0.45f, 0.6f},
      {2.76f, 0.3f, 0.45f},
      {5.4f, 0.12f, 0.25f},
  }};
  const int room = static_cast<int>(out.size()) - start;
  for (const auto& [ratio, level, decayScale] : kPartials) {
    if (hz * ratio > 16000.0f) continue;  // nobody hears it, and it costs as much as the rest
    const float decay = seconds * 0.3f * decayScale;
    // Past five decay times a partial is below -40 dB: stop there rather than render silence.
    const int length = std::min({Samples(seconds), Samples(5.0f * decay + 0.05f), room});
    AddTone(out, Tone{.start = start,
                      .length = length,
                      .hz = hz * ratio,
                      .gain = gain * level,
                      .envelope = {.attack = 0.0015f, .decay = decay, .release = 0.05f}});
  }
}

Rendered Cash() {
  std::vector<float> out(static_cast<std::size_t>(Samples(0.9f)), 0.0f);
  // The drawer's "cha", then the two-note ring of the till.
  for (int i = 0; i < 2; ++i) {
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
  return OneShot("cash", std::move(out), 0.6f);
}

Rendered Coin() {
  std::vector<float> out(static_cast<std::size_t>(Samples(0.38f)), 0.0f);
  AddTone(out, Tone{.length = Samples(0.075f),
                    .hz = MidiHz(83),
                    .wave = Wave::kSoftSquare,
                    .gain = 0.8f,
                    .envelope = {.attack = 0.002f, .release = 0.01f}});
  AddTone(out, Tone{.start = Samples(0.07f),
                    .length = Samples(0.31f),
                    .hz = MidiHz(88),
                    .wave = Wave::kSoftSquare,
                    .envelope = {.attack = 0.002f, .decay = 0.11f, .release = 0.04f}});
  return OneShot("coin", std::move(out), 0.55f);
}

Rendered Sweep(std::string name, float seconds, float fromHz, float toHz, float level) {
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
  fifth.hz *= 1.5f;
  fifth.glideToHz *= 1.5f;
  fifth.wave = Wave::kSine;
  fifth.gain = 0.35f;
  AddTone(out, fifth);
  return OneShot(std::move(name), std::move(out), level);
}

Rendered Boost() {
  // Two seconds of rushing air over an engine drone. Every tone and wobble completes whole
  // cycles in the loop; the air, being noise, is cross-faded into its own start.
  constexpr int kLength = 2 * kRate;
  constexpr int kFade = kRate / 4;
  std::vector<float> air(kLength + kFade, 0.0f);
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
  for (int i = 0; i < kLength; ++i) {
    float sample = air[static_cast<std::size_t>(i)];
    if (i < kFade) {
      // Equal power, since the two ends of the noise are unrelated.
      const float t = static_cast<float>(i) / kFade;
      const float wrapped = air[static_cast<std::size_t>(kLength + i)];
      sample = sample * std::sin(0.5f * kPi * t) + wrapped * std::cos(0.5f * kPi * t);
    }
    out[static_cast<std::size_t>(i)] = sample;
  }
  AddTone(out,
          Tone{.length = kLength,
               .hz = 55.0f,
               .wave = Wave::kEngine,
               .gain = 0.55f,
               .envelope = {.attack = 0.0f, .release = 0.0f},
               .tremoloDepth = 0.3f,
               .tremoloHz = 4.0f},
          true);
  return Loop("boost", std::move(out), 0.45f);
}

// ---- hits ----

Rendered Glass() {
  std::vector<float> out(static_cast<std::size_t>(Samples(0.9f)), 0.0f);
  AddHiss(out, Hiss{.length = Samples(0.25f),
                    .gain = 0.5f,
                    .envelope = {.attack = 0.001f, .decay = 0.05f, .release = 0.05f},
                    .filter = Filter::kHighPass,
                    .hz = 2500.0f,
                    .seed = 41});
  // Shards: bright inharmonic pings scattered over the first half second, later ones smaller.
  Noise random{0x5eed1234u};
  for (int i = 0; i < 18; ++i) {
    const float when = i < 8 ? random.Between(0.0f, 0.05f) : random.Between(0.05f, 0.5f);
    const float ring = random.Between(0.05f, 0.3f);
    AddTone(out, Tone{.start = Samples(when),
                      .length = Samples(std::min(ring * 2.0f, 0.88f - when)),
                      .hz = random.Between(2200.0f, 7000.0f),
                      .gain = random.Between(0.15f, 0.35f) * (i < 8 ? 1.0f : 0.6f),
                      .envelope = {.attack = 0.001f, .decay = ring * 0.4f, .release = 0.02f}});
  }
  return OneShot("glass", std::move(out), 0.55f);
}

Rendered Thud(std::string name, float seconds, float fromHz, float toHz, float noiseHz, float level) {
  std::vector<float> out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
  AddTone(out, Tone{.length = static_cast<int>(out.size()),
                    .hz = fromHz,
                    .glideToHz = toHz,
                    .glideSeconds = seconds * 0.35f,
                    .envelope = {.attack = 0.001f, .decay = seconds * 0.4f, .release = seconds * 0.2f}});
  AddHiss(out, Hiss{.length = static_cast<int>(out.size()) / 2,
                    .gain = 0.6f,
                    .envelope = {.attack = 0.001f, .decay = seconds * 0.12f, .release = 0.02f},
                    .filter = Filter::kLowPass,
                    .hz = noiseHz,
                    .seed = 51});
  // A little drive rounds the thump into something felt rather than heard as a beep.
  for (float& s : out) s = std::tanh(1.8f * s);
  return OneShot(std::move(name), std::move(out), level);
}

// ---- rewards ----

Rendered Highscore() {
  std::vector<float> out(static_cast<std::size_t>(Samples(1.3f)), 0.0f);
  constexpr std::array<int, 3> kPickup{79, 84, 88};
  for (std::size_t i = 0; i < kPickup.size(); ++i) {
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
  return OneShot("highscore", std::move(out), 0.55f);
}

Rendered Reveal() {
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
    AddBell(out, start, MidiHz(kRise[i]), std::min(0.8f, 1.3f - 0.08f * static_cast<float>(i)), 0.22f);
  }
  AddHiss(out, Hiss{.length = static_cast<int>(out.size()),
                    .gain = 0.06f,
                    .envelope = {.hump = true, .peakAt = 0.5f},
                    .filter = Filter::kHighPass,
                    .hz = 6000.0f,
                    .seed = 61});
  return OneShot("reveal", std::move(out), 0.5f);
}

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

Rendered Wheel() {
  // Eight ticks that loop; each tick dies out well before the next so the seam is silent.
  constexpr int kTick = 3300;
  std::vector<float> out(8 * kTick, 0.0f);
  constexpr int kLead = 220;  // 5 ms of quiet before each tick, so the clip opens silent
  for (int i = 0; i < 8; ++i) {
    AddTick(out, kLead + i * kTick, i % 2 == 0 ? 2400.0f : 2250.0f, 70u + static_cast<std::uint32_t>(i), true);
  }
  return Loop("wheel", std::move(out), 0.5f);
}

Rendered WheelStop() {
  constexpr std::array<float, 8> kGaps{0.075f, 0.085f, 0.1f, 0.12f, 0.15f, 0.19f, 0.24f, 0.3f};
  std::vector<float> out(static_cast<std::size_t>(Samples(2.2f)), 0.0f);
  float when = 0.005f;
  for (std::size_t i = 0; i < kGaps.size(); ++i) {
    AddTick(out, Samples(when), i % 2 == 0 ? 2400.0f : 2250.0f, 80u + static_cast<std::uint32_t>(i));
    when += kGaps[i];
  }
  AddBell(out, Samples(when), MidiHz(91), 0.85f, 0.6f);
  return OneShot("wheelStop", std::move(out), 0.55f);
}

Rendered Beep(std::string name, int note, float seconds) {
  std::vector<float> out(static_cast<std::size_t>(Samples(seconds)), 0.0f);
  AddTone(out, Tone{.length = static_cast<int>(out.size()),
                    .hz = MidiHz(note),
                    .wave = Wave::kSoftSquare,
                    .envelope = {.attack = 0.004f, .decay = seconds * 1.5f, .release = seconds * 0.35f}});
  return OneShot(std::move(name), std::move(out), 0.5f);
}

// Every clip, one after another, so that only one is ever held as floats.
template <typename Keep>
void MakeEveryClip(Keep&& keep) {
  keep(Game());
  keep(Whoosh("swipeMenu", 0.34f, 450.0f, 2200.0f, 1.6f, 0.45f, 0.4f, 11));
  keep(Whoosh("swipe", 0.16f, 900.0f, 4200.0f, 1.8f, 0.3f, 0.45f, 13));
  keep(Pop());
  keep(Cash());
  keep(Coin());
  keep(Sweep("powerUp", 0.7f, 330.0f, 1320.0f, 0.5f));
  keep(Sweep("powerUpDone", 0.6f, 1100.0f, 280.0f, 0.45f));
  keep(Boost());
  keep(Glass());
  keep(Thud("hit", 0.45f, 140.0f, 42.0f, 450.0f, 0.8f));
  keep(Thud("hitWall", 0.22f, 230.0f, 90.0f, 1200.0f, 0.6f));
  keep(Highscore());
  keep(Reveal());
  keep(Wheel());
  keep(WheelStop());
  // One timbre and pitch for the count, an octave up and held longer for the start.
  keep(Beep("3", 81, 0.18f));
  keep(Beep("2", 81, 0.18f));
  keep(Beep("1", 81, 0.18f));
  keep(Beep("go", 93, 0.5f));
}

AudioClip Store(const Rendered& rendered) {
  AudioClip clip{.name = rendered.name, .sampleRate = kRate};
  clip.samples.resize(rendered.samples.size());
  std::transform(rendered.samples.begin(), rendered.samples.end(), clip.samples.begin(), &AudioClip::ToSample);
  return clip;
}

}  // namespace

std::vector<AudioClip> SoundBank::Synthesise() {
  std::vector<AudioClip> clips;
  clips.reserve(kClipCount);
  MakeEveryClip([&clips](Rendered rendered) { clips.push_back(Store(rendered)); });
  return clips;
}

std::vector<SoundBank::Rendered> SoundBank::SynthesiseFloats() {
  std::vector<Rendered> clips;
  clips.reserve(kClipCount);
  MakeEveryClip([&clips](Rendered rendered) { clips.push_back(std::move(rendered)); });
  return clips;
}

namespace {

// The one synthesis of the process, started by whoever asks first and shared by every bank.
const std::shared_future<std::vector<AudioClip>>& SharedSynthesis() {
  static const std::shared_future<std::vector<AudioClip>> shared =
      std::async(std::launch::async, &SoundBank::Synthesise).share();
  return shared;
}

}  // namespace

void SoundBank::Prepare() {
  SharedSynthesis();
}

void SoundBank::Build() {
  clips = &SharedSynthesis().get();
}

const std::vector<AudioClip>& SoundBank::Clips() const {
  static const std::vector<AudioClip> none;
  return clips != nullptr ? *clips : none;
}

const AudioClip* SoundBank::Find(std::string_view name) const {
  for (const AudioClip& clip : Clips()) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

}  // namespace updraft
