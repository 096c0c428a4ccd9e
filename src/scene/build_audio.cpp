/*
 * Creates the audio manager object, gives it a music group with two snapshots when the scene has a
 * mixer, and lists one Sound per clip of the bank.
 */
#include "audio_ui/audio_manager.hpp"
#include "platform/core/scene.hpp"
#include "scene/scene_builder.hpp"
#include "scene/sound_bank.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {

void SceneBuilder::BuildAudio() {
  SceneObject& o = MakeObject(scene, nullptr, "AudioManager");
  AudioManager& audio = o.Add<AudioManager>();
  if (AudioMixer* mixer = scene.services.audio) {
    audio.audioMixer = mixer->CreateGroup("music");
    audio.playEffect = mixer->CreateSnapshot("play", {{audio.audioMixer, 1.0f}});
    audio.diedEffect = mixer->CreateSnapshot("died", {{audio.audioMixer, 0.35f}});
  }
  for (const AudioClip& clip : sounds.Clips()) {
    Sound s;
    s.name = clip.name;
    // Points at the bank's own clip, which must therefore stay in place as long as this Sound is
    // used.
    s.clip = &clip;
    s.loop = clip.name == "game" || clip.name == "boost" || clip.name == "wheel";
    s.haveAudioMixer = clip.name == "game";
    s.volume = clip.name == "game" ? 0.6f : 0.75f;
    audio.sounds.push_back(std::move(s));
  }
}

}  // namespace updraft
