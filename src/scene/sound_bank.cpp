#include "scene/sound_bank.hpp"

#include <future>
#include <string>
#include <utility>

#include "platform/audio/synth/mixdown.hpp"
#include "platform/audio/synth/synth_basics.hpp"
#include "scene/sound_values.hpp"

namespace updraft {

static_assert(values::sounds.size() == SoundBank::kClipCount);
static_assert(SoundBank::kSampleRate == synth::kRate);

namespace {

SoundBank::Rendered Make(const values::SoundEntry& entry) {
  std::vector<float> samples = Render(entry.recipe);
  synth::Normalise(samples, entry.peak);
  if (!entry.loops) synth::FadeEnds(samples);
  return SoundBank::Rendered{.name = std::string(entry.name), .samples = std::move(samples)};
}

}  // namespace

// Every clip, one after another, so that only one is ever held as floats.
std::vector<AudioClip> SoundBank::Synthesise() {
  std::vector<AudioClip> clips;
  clips.reserve(kClipCount);
  for (const values::SoundEntry& entry : values::sounds) {
    const Rendered rendered = Make(entry);
    clips.push_back(AudioClip::FromFloats(rendered.name, rendered.samples, kSampleRate));
  }
  return clips;
}

std::vector<SoundBank::Rendered> SoundBank::SynthesiseFloats() {
  std::vector<Rendered> clips;
  clips.reserve(kClipCount);
  for (const values::SoundEntry& entry : values::sounds) clips.push_back(Make(entry));
  return clips;
}

namespace {

// The browser build has no threads: there the synthesis runs when Build first waits for it.
#ifdef __EMSCRIPTEN__
constexpr std::launch kSynthesisLaunch = std::launch::deferred;
#else
constexpr std::launch kSynthesisLaunch = std::launch::async;
#endif

// The one synthesis of the process, started by whoever asks first and shared by every bank.
const std::shared_future<std::vector<AudioClip>>& SharedSynthesis() {
  static const std::shared_future<std::vector<AudioClip>> shared =
      std::async(kSynthesisLaunch, &SoundBank::Synthesise).share();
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
