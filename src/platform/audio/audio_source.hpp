#pragma once

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/component.hpp"

namespace updraft {

// One voice of the mixer attached to an object: a clip, a volume, a loop flag and a group.
// A source plays one thing at a time; playing again restarts it.
class AudioSource : public Component {
 public:
  explicit AudioSource(AudioMixer& mixer) : mixer(mixer), voice(mixer.CreateVoice()) {}

  void SetClip(const AudioClip* clip) { mixer.SetClip(voice, clip); }
  void SetVolume(float v) { mixer.SetVolume(voice, v); }
  float Volume() const { return mixer.Volume(voice); }
  void SetLoop(bool loop) { mixer.SetLoop(voice, loop); }
  void SetGroup(AudioMixer::GroupId group) { mixer.SetGroup(voice, group); }
  void Play() { mixer.Play(voice); }
  void Stop() { mixer.Stop(voice); }
  bool IsPlaying() const { return mixer.IsPlaying(voice); }
  float Position() const { return mixer.Position(voice); }

 private:
  AudioMixer& mixer;
  AudioMixer::VoiceId voice;
};

}  // namespace updraft
