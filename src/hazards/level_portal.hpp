#pragma once

#include <string>

#include "platform/core/scene.hpp"

namespace updraft {

class AudioManager;
class GameManager;
class Sprite;

// The level portal, one pickup of the spawner (tag "powerups"). It shows which way it leads: the
// purple picture towards level colour 2, the green one back to colour 1.
class LevelPortal : public Behaviour {
 public:
  GameManager* gm = nullptr;
  int lvlNumber = 1;  // 1: leads to colour 2; 0: back to colour 1
  AudioManager* audioManager = nullptr;
  Sprite* theSprite = nullptr;
  std::string picPurple = "portal_purple";
  std::string picGreen = "portal_green";
  bool once = false;              // entered since it was shown
  SceneObject* theSun = nullptr;  // the glow behind it

  void Awake() override;
  void Start() override;
  void OnActivated() override;
  // The character entering it starts the level change, once until the portal is shown again.
  void OnTriggerEnter(Collider& other) override;

  // After the colours changed, the portal points the other way.
  void ChangePortalColor();

 private:
  void ShowPicture();
};

}  // namespace updraft
