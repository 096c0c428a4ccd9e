#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class AudioManager;
class GameManager;

// A level ship: a fixed trigger on the course that switches the level colours, one way set in
// the scene. Once touched the ship goes and the trigger is deaf; it comes back for the next
// run, when the character starts again far below it.
class LevelShip : public Behaviour {
 public:
  GameManager* gm = nullptr;
  int lvlNumber = 1;  // 1: leads to colour 2; 0: back to colour 1
  AudioManager* audioManager = nullptr;
  SceneObject* ship = nullptr;  // the ship itself, a child of the trigger's object
  float rearmBelow = 12.0f;     // the character this far below brings the ship back

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  bool ShipShowing() const;
};

}  // namespace updraft
