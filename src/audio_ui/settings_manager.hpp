#pragma once

#include <string>

#include "platform/core/scene.hpp"

namespace updraft {

class AudioManager;
class Sprite;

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

  void Start() override;

  void MuteUnmuteMusic();
  void MuteUnmuteSounds();

 private:
  void ShowSwitch(Sprite* icon, int on) const;
};

}  // namespace updraft
