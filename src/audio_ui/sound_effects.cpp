/*
 * Passes sound requests to one shared manager; with none set, or sounds off, they do nothing.
 */
#include "audio_ui/sound_effects.hpp"

#include "audio_ui/audio_manager.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void SoundEffects::Play(std::string_view name) {
  if (RunFlags::hasSounds == 1 && manager) manager->PlaySound(name);
}

void SoundEffects::PlayThrough(AudioManager* playing) {
  manager = playing;
}

// A manager destroyed after its successor woke must not clear the successor.
void SoundEffects::Forget(const AudioManager* leaving) {
  if (manager == leaving) manager = nullptr;
}

}  // namespace updraft
