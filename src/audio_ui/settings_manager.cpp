/*
 * Flips the music and sound switches and guards the erasing of progress. A switch press changes
 * the run flag first, then draws the icon from it, saves it and passes the change on to the audio
 * manager if there is one. Erasing takes two presses, linked by `eraseArmed` and a timed sequence
 * that takes the first press back.
 */
#include "audio_ui/settings_manager.hpp"

#include "audio_ui/audio_manager.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/render/text_label.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/pref_store.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void SettingsManager::Start() {
  audioManager = Find<AudioManager>();
  gm = Find<GameManager>();
  // The pictures are read before ShowSwitch overwrites them; afterwards an icon may show either
  // one.
  if (musicSprite) soundedImg = musicSprite->picture;
  if (soundsSprite) mutedImg = soundsSprite->picture;
  ShowSwitch(musicSprite, RunFlags::hasMusic);
  ShowSwitch(soundsSprite, RunFlags::hasSounds);
}

void SettingsManager::ShowSwitch(Sprite* icon, int on) const {
  if (icon) icon->picture = on != 0 ? soundedImg : mutedImg;
}

// Back on, the music starts again from its beginning.
void SettingsManager::MuteUnmuteMusic() {
  const bool wasOn = RunFlags::hasMusic == 1;
  RunFlags::hasMusic = wasOn ? 0 : 1;
  ShowSwitch(musicSprite, RunFlags::hasMusic);
  GetServices().prefs->SetInt(keys::Music, RunFlags::hasMusic);
  if (!audioManager) return;
  if (wasOn) {
    audioManager->MuteMusic();
  } else {
    audioManager->PlayMusic();
  }
}

// Sounds off stops every sound but the music; back on plays nothing by itself.
void SettingsManager::MuteUnmuteSounds() {
  const bool wasOn = RunFlags::hasSounds == 1;
  RunFlags::hasSounds = wasOn ? 0 : 1;
  ShowSwitch(soundsSprite, RunFlags::hasSounds);
  GetServices().prefs->SetInt(keys::Sound, RunFlags::hasSounds);
  if (wasOn && audioManager) audioManager->MuteAllSounds();
}

void SettingsManager::EraseProgress() {
  if (!eraseArmed) {
    eraseArmed = true;
    if (eraseCaption) eraseCaption->SetText(kEraseConfirm);
    StopSequence("DisarmErase");
    StartSequence("DisarmErase", DisarmErase());
    return;
  }
  // Stopped here, or the timer left from the first press would put kErase back over kErased within
  // three seconds.
  StopSequence("DisarmErase");
  eraseArmed = false;
  if (gm) gm->RemoveProgress();
  if (eraseCaption) eraseCaption->SetText(kErased);
}

Sequence SettingsManager::DisarmErase() {
  co_await Wait(kEraseArmedSeconds);
  eraseArmed = false;
  if (eraseCaption) eraseCaption->SetText(kErase);
}

}  // namespace updraft
