#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace updraft {

// Every sound the game plays, synthesised in code at start-up so there are no audio files
// to ship or lose; the list of them, with how each is made, is sound_values.hpp. The same
// build always makes the same samples.
class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr std::size_t kClipCount = 20;

  // A clip as the synthesiser makes it, in floats, before it is stored.
  struct Rendered {
    std::string name;
    std::vector<float> samples;
  };

  // Makes the clips. They are synthesised once per process and shared by every bank, since
  // they never change: a test run that starts many games pays for the music only once. The
  // clips, and pointers to them, live until the process ends.
  void Build();
  // Starts that synthesis on a thread of its own, so that it runs while the window opens;
  // Build then waits for it. Calling it again does nothing.
  static void Prepare();
  // Null for a name the bank does not have, or before Build; names are case-sensitive.
  const AudioClip* Find(std::string_view name) const;
  const std::vector<AudioClip>& Clips() const;

  // A fresh synthesis of every clip, without the sharing; Build's clips came from one. Each
  // clip is stored as soon as it is made, so only one is ever held in floats.
  static std::vector<AudioClip> Synthesise();
  // The same synthesis left in floats, in the same order: what storage rounds from.
  static std::vector<Rendered> SynthesiseFloats();

 private:
  const std::vector<AudioClip>* clips = nullptr;
};

}  // namespace updraft
