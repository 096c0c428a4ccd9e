/*
 * Synthesises the looping song from small tables of notes. Render starts with a silent buffer of
 * fixed length and passes it to the bass, arpeggio, melody and drum parts, each of which mixes its
 * own sounds into it. Bass and arpeggio read the same chord table bar by bar, so changing a chord
 * moves both, while the melody has its own list of notes and lengths and must be kept in tune with
 * the chords by hand. Positions are counted in sixteenth steps and only then turned into samples.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/audio/synth/hiss.hpp"
#include "platform/audio/synth/mixdown.hpp"
#include "platform/audio/synth/stamp_cache.hpp"
#include "platform/audio/synth/synth_basics.hpp"
#include "platform/audio/synth/tone.hpp"
#include "scene/sound_recipes.hpp"

namespace updraft {

using synth::AddHiss;
using synth::Filter;
using synth::Hiss;
using synth::MidiHz;
using synth::RenderTone;
using synth::Samples;
using synth::Stamp;
using synth::StampCache;
using synth::Tone;
using synth::Wave;

namespace {

// ---- the music: 16 bars at 140 bpm in C major, 27.4 s, rendered around its own seam ----

constexpr int kSixteenth = 4725;  // 140 bpm gives a whole number of samples per step
constexpr int kBarSteps = 16;
constexpr int kBars = 16;
// 4725 * 16 * 16 = 1,209,600 samples. The melody's step counts add up to the same 256 steps, and a
// changed phrase must keep that sum or the lead slides against the chords.
constexpr int kSongSamples = kSixteenth * kBarSteps * kBars;

// Notes are MIDI numbers, where 60 is middle C and 12 is an octave.
struct Chord {
  int root;                // bass note
  std::array<int, 4> arp;  // broken-chord notes, low to high
};

// The broken chords are inverted to stay between 59 and 72, so a change of chord in the
// progression moves each voice by three semitones at most. The roots stay at 45 or lower, which
// keeps even the bass's octave jumps (45 + 12 = 57) below the lowest arpeggio note.
constexpr Chord kC{36, {60, 64, 67, 72}};
constexpr Chord kG{43, {59, 62, 67, 71}};
constexpr Chord kAm{45, {60, 64, 69, 72}};
constexpr Chord kF{41, {60, 65, 69, 72}};
constexpr Chord kEm{40, {59, 64, 67, 71}};

// One chord per bar, indexed by the bar number. A shorter list would still compile and leave its
// last bars with zero notes, so kBars and this list have to change together.
constexpr std::array<Chord, kBars> kProgression{kC, kG, kAm, kF, kC, kG, kAm, kF, kF, kG, kEm, kAm, kF, kG, kC, kG};

// A note's place in the song is not stored: it follows from the steps of all the entries before
// it, so lengthening one note shifts everything after it.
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

// Bar 1, step 4 starts at (16 + 4) * 4725 = 94,500. The sum is done in whole samples, so no
// rounding error builds up along the song.
int StepStart(int bar, int step) {
  return (bar * kBarSteps + step) * kSixteenth;
}

// Each note and drum is rendered once and stamped wherever it plays: most of what keeps the
// song's synthesis well inside its time budget.
void AddMelody(std::vector<float>& song) {
  // The lead sings through a dotted-eighth echo, stamped as two fainter repeats.
  constexpr std::array<std::pair<int, float>, 3> kTaps{{{0, 1.0f}, {3 * kSixteenth, 0.28f}, {6 * kSixteenth, 0.1f}}};
  // Both caches and rendered notes last for this call only.
  StampCache notes;
  int step = 0;
  for (const MelodyNote& note : kMelody) {
    const int start = step * kSixteenth;
    step += note.steps;
    // The step count has already moved on, so a rest still takes its time. The table's 79 written
    // entries also leave a zero-filled 80th, which passes here as a rest of no steps.
    if (note.note == 0) continue;
    // The key has to hold everything the rendering depends on, here pitch and length: note 76 for
    // 2 steps gives 76 * 64 + 2 = 4866. Keys stay distinct as long as a note is shorter than 64
    // steps.
    const std::vector<float>& sound = notes.Get(note.note * 64 + note.steps, [note] {
      // A quarter step is cut from the end, so repeated notes are heard apart: 2 steps give 9450 -
      // 1181 = 8269 samples.
      return RenderTone(Tone{.length = note.steps * kSixteenth - kSixteenth / 4,
                             .hz = MidiHz(note.note),
                             .wave = Wave::kSoftSquare,
                             .gain = 0.30f,
                             .envelope = {.attack = 0.008f, .decay = 0.9f, .release = 0.04f},
                             .vibratoDepth = 0.004f,
                             .vibratoHz = 5.5f});
    });
    // The first tap is the note itself at full gain. The echoes of the last phrase reach past the
    // end of the buffer, which keeps its size here, so the seam relies on how Stamp treats such a
    // tail.
    for (const auto& [delay, gain] : kTaps) Stamp(song, sound, start + delay, gain);
  }
}

// Plays one chord note on every sixteenth, picked by an index from 0 to 3 into the bar's chord. On
// C the first four steps give 60, 64, 67, 72.
void AddArpeggio(std::vector<float>& song) {
  constexpr std::array<int, kBarSteps> kPattern{0, 1, 2, 3, 1, 2, 3, 2, 0, 1, 2, 3, 1, 2, 3, 2};
  StampCache plucks;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
    for (int step = 0; step < kBarSteps; ++step) {
      const int note = chord.arp[static_cast<std::size_t>(kPattern[static_cast<std::size_t>(step)])];
      // Pitch alone is enough as the key, because length and gain are the same for every pluck;
      // the accent is applied when stamping.
      const std::vector<float>& pluck = plucks.Get(note, [note] {
        // Two steps long but started every step, so each pluck rings into the next.
        return RenderTone(Tone{.length = 2 * kSixteenth,
                               .hz = MidiHz(note),
                               .wave = Wave::kSoftSquare,
                               .gain = 0.08f,
                               .envelope = {.attack = 0.003f, .decay = 0.07f, .release = 0.03f}});
      });
      // The first step of each beat is accented: 0.08 * 1.4 = 0.112 against 0.08 for the others.
      Stamp(song, pluck, StepStart(bar, step), step % 4 == 0 ? 1.4f : 1.0f);
    }
  }
}

// Plays eighth notes, with offsets in semitones above the root: 12 is the octave and 7 the fifth.
// On C (36) a bar runs 36, 36, 48, 36, 36, 48, 43, 48.
void AddBass(std::vector<float>& song) {
  constexpr std::array<int, 8> kOffsets{0, 0, 12, 0, 0, 12, 7, 12};
  StampCache notes;
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = kProgression[static_cast<std::size_t>(bar)].root;
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int note = root + kOffsets[static_cast<std::size_t>(eighth)];
      const std::vector<float>& bass = notes.Get(note, [note] {
        // A third of a step shorter than the eighth note it fills, 7875 of 9450 samples, which
        // leaves a gap before the next one.
        return RenderTone(Tone{.length = 2 * kSixteenth - kSixteenth / 3,
                               .hz = MidiHz(note),
                               .wave = Wave::kRoundBass,
                               .gain = 0.5f,
                               .envelope = {.attack = 0.004f, .decay = 0.22f, .release = 0.025f}});
      });
      Stamp(song, bass, StepStart(bar, 2 * eighth));
    }
  }
}

// The thump comes from the pitch falling from 150 to 48 Hz in the first 0.09 s, while the sound is
// still loud.
std::vector<float> Kick() {
  return RenderTone(Tone{.length = Samples(0.28f),
                         .hz = 150.0f,
                         .glideToHz = 48.0f,
                         .glideSeconds = 0.09f,
                         .gain = 0.6f,
                         .envelope = {.attack = 0.001f, .decay = 0.11f, .release = 0.03f}});
}

// A quiet falling tone gives the drum its body and louder band-passed noise its rattle. The seed
// picks the noise, so different seeds give different takes.
std::vector<float> Snare(std::uint32_t seed) {
  std::vector<float> out = RenderTone(Tone{.length = Samples(0.16f),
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
  // The hiss is mixed into an existing buffer, so a drum made of noise alone starts from silence
  // of the wanted length.
  std::vector<float> out(static_cast<std::size_t>(Samples(0.05f)), 0.0f);
  // No gain is given here; the level of a hat is chosen when it is stamped.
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
  // Every snare hit goes through here so that the take counter advances by one each time, in the
  // fill as well.
  auto snare = [&](int bar, int step, float gain) {
    Stamp(song, snares[snareTake++ % kTakes], StepStart(bar, step), gain);
  };
  for (int bar = 0; bar < kBars; ++bar) {
    Stamp(song, kick, StepStart(bar, 0));
    Stamp(song, kick, StepStart(bar, 8));
    // Odd bars, counted from 0, get an extra kick just after the middle, making the beat a two-bar
    // pattern.
    if (bar % 2 == 1) Stamp(song, kick, StepStart(bar, 10));
    snare(bar, 4, 1.0f);
    // Bars 7 and 15 close each half of the song with a fill: four snares in a row with gains 0.55,
    // 0.70, 0.85 and 1.0, in place of the single hit on step 12.
    if (bar % 8 == 7) {
      for (int step = 12; step < 16; ++step) snare(bar, step, 0.55f + 0.15f * static_cast<float>(step - 12));
    } else {
      snare(bar, 12, 1.0f);
    }
    for (int step = 0; step < kBarSteps; step += 2) {
      // Hats between the beats (steps 2, 6, 10, 14) are louder than those on them.
      Stamp(song, hats[hatTake++ % kTakes], StepStart(bar, step), step % 4 == 2 ? 0.16f : 0.09f);
    }
  }
}

}  // namespace

// Nothing is kept between calls: each one synthesises the whole song again. The parts are summed
// without scaling, so the balance and the total level rest on the gains above.
std::vector<float> Music::Render() const {
  std::vector<float> song(kSongSamples, 0.0f);
  AddBass(song);
  AddArpeggio(song);
  AddMelody(song);
  AddDrums(song);
  return song;
}

}  // namespace updraft
