#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/scene.hpp"

namespace updraft {

class AudioSource;

// One named sound of the table, with the source the manager made for it.
struct Sound {
  std::string name;
  const AudioClip* clip = nullptr;
  float volume = 0.75f;
  bool loop = false;
  bool haveAudioMixer = false;
  AudioSource* source = nullptr;
};

// Every sound of the game, played, stopped and faded by name. Callers decide whether sounds
// and music may play (the music and sound switches).
class AudioManager : public Behaviour {
 public:
  AudioMixer::GroupId audioMixer = AudioMixer::kMaster;
  AudioMixer::SnapshotId playEffect = -1;
  AudioMixer::SnapshotId diedEffect = -1;
  std::vector<Sound> sounds;

  ~AudioManager() override;
  void Awake() override;

  void PlaySound(std::string_view soundToPlay);
  void StopSound(std::string_view soundToPlay);
  bool StillPlaying(std::string_view soundToPlay);
  void PlayMusic();
  void MuteMusic();
  void MuteAllSounds();
  void FadeInSound(std::string_view soundToFade, float speedToFade);
  void FadeOutSound(std::string_view soundToFade, float speedToFade);
  void TransitionToPlay(float seconds);
  void TransitionToDied(float seconds);

  // The first sound with exactly this name (case matters), or null with the warning logged.
  Sound* FindSound(std::string_view name);

 private:
  Sequence FadeIn(Sound* sound, float step);
  Sequence FadeOut(Sound* sound, float step);
};

}  // namespace updraft
