/*
 * Turns a table of named sounds into audio sources at wake, then serves requests by name. Calls
 * that name a sound go through FindSound, which passes over entries without a source, so its
 * callers can use `source` unchecked. Awake has to run first, since it makes the sources. The
 * music is the entry called "game", and MuteAllSounds leaves it alone by that name. Fades run as
 * sequences that change the volume in steps.
 */
#include "audio_ui/audio_manager.hpp"

#include <string>

#include "audio_ui/sound_effects.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/services/log.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

AudioManager::~AudioManager() { SoundEffects::Forget(this); }

void AudioManager::Awake() {
  AudioMixer* mixer = GetServices().audio;
  for (Sound& s : sounds) {
    // With no mixer no source is made, so each later request by name ends in FindSound's warning.
    if (!mixer) break;
    s.source = &Object().Add<AudioSource>(*mixer);
    s.source->SetClip(s.clip);
    s.source->SetLoop(s.loop);
    s.source->SetVolume(s.volume);
    if (s.haveAudioMixer) s.source->SetGroup(audioMixer);
  }
  SoundEffects::PlayThrough(this);
  if (RunFlags::hasMusic == 1) FadeInSound("game", 0.5f);
}

Sound* AudioManager::FindSound(std::string_view name) {
  for (Sound& s : sounds)
    if (s.name == name && s.source) return &s;
  if (Log* log = GetServices().log) log->Warning("Sound: " + std::string(name) + " not found!");
  return nullptr;
}

void AudioManager::PlaySound(std::string_view soundToPlay) {
  Sound* s = FindSound(soundToPlay);
  if (!s) return;
  // A fade may have left the volume low, so it goes back to the table's value first.
  s->source->SetVolume(s->volume);
  s->source->Play();
}

void AudioManager::StopSound(std::string_view soundToPlay) {
  if (Sound* s = FindSound(soundToPlay)) s->source->Stop();
}

bool AudioManager::StillPlaying(std::string_view soundToPlay) {
  Sound* s = FindSound(soundToPlay);
  return s && s->source->IsPlaying();
}

void AudioManager::PlayMusic() { PlaySound("game"); }

void AudioManager::MuteMusic() { StopSound("game"); }

void AudioManager::MuteAllSounds() {
  for (Sound& s : sounds)
    if (s.name != "game" && s.source) s.source->Stop();
}

void AudioManager::FadeInSound(std::string_view soundToFade, float speedToFade) {
  Sound* s = FindSound(soundToFade);
  if (!s) return;
  StartSequence("FadeInSound", FadeIn(s, speedToFade));
}

void AudioManager::FadeOutSound(std::string_view soundToFade, float speedToFade) {
  Sound* s = FindSound(soundToFade);
  if (!s) return;
  StartSequence("FadeOutSound", FadeOut(s, speedToFade));
}

// `step` is added every 0.1 seconds, not per second: with a volume of 0.75 and a step of 0.5 it
// goes 0, 0.5, 0.75. The cap keeps it from passing the table's volume.
Sequence AudioManager::FadeIn(Sound* s, float step) {
  s->source->SetVolume(0);
  s->source->Play();
  while (s->source->Volume() < s->volume) {
    s->source->SetVolume(std::min(s->source->Volume() + step, s->volume));
    co_await Wait(0.1f);
  }
}

Sequence AudioManager::FadeOut(Sound* s, float step) {
  while (s->source->Volume() > 0) {
    s->source->SetVolume(s->source->Volume() - step);
    co_await Wait(0.1f);
  }
  s->source->Stop();
}

void AudioManager::TransitionToPlay(float seconds) {
  // A negative id, the default, means no snapshot was given, and the mix stays as it is.
  if (AudioMixer* mixer = GetServices().audio; mixer && playEffect >= 0) mixer->TransitionTo(playEffect, seconds);
}

void AudioManager::TransitionToDied(float seconds) {
  if (AudioMixer* mixer = GetServices().audio; mixer && diedEffect >= 0) mixer->TransitionTo(diedEffect, seconds);
}

}  // namespace updraft
