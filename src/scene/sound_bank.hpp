#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace updraft {

// Every sound the game plays, synthesised in code at start-up so there are no audio files
// to ship or lose. The same build always makes the same samples.
class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;

  // Makes the clips. They are synthesised once per process and shared by every bank, since
  // they never change: a test run that starts many games pays for the music only once. The
  // clips, and pointers to them, live until the process ends.
  void Build();
  // Null for a name the bank does not have, or before Build; names are case-sensitive.
  const AudioClip* Find(std::string_view name) const;
  const std::vector<AudioClip>& Clips() const;

  // A fresh synthesis of every clip, without the sharing; Build's clips came from one.
  static std::vector<AudioClip> Synthesise();

 private:
  const std::vector<AudioClip>* clips = nullptr;
};

}  // namespace updraft
