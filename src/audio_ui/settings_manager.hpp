#pragma once

#include <string>
#include <string_view>

#include "platform/core/scene.hpp"

namespace updraft {

class AudioManager;
class GameManager;
class Sprite;
class TextLabel;

// The settings menu's two switches, music and sounds, saved under "Music" and "Sound" and heard
// at once. The scene hands over the two pictures by what the icons show when it is built: the
// music icon shows the picture for on, the sounds icon the one for off.
class SettingsManager : public Behaviour {
 public:
  Sprite* musicSprite = nullptr;
  Sprite* soundsSprite = nullptr;
  std::string soundedImg;
  std::string mutedImg;
  AudioManager* audioManager = nullptr;
  GameManager* gm = nullptr;
  TextLabel* eraseCaption = nullptr;  // the erase button's words: what the next press does
  static constexpr float kEraseArmedSeconds = 3.0f;
  static constexpr std::string_view kErase = "Erase progress";
  static constexpr std::string_view kEraseConfirm = "Tap again to erase";
  // What is already loaded stays until the game starts again, so the player is told to restart it.
  static constexpr std::string_view kErased = "Erased: restart";

  void Start() override;

  void MuteUnmuteMusic();
  void MuteUnmuteSounds();
  // Progress is erased only by a second press within a few seconds of the first: one stray tap
  // must never wipe a player's coins and characters.
  void EraseProgress();

 private:
  bool eraseArmed = false;
  void ShowSwitch(Sprite* icon, int on) const;
  Sequence DisarmErase();
};

}  // namespace updraft
