#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;

// The boost pickup (tag "powerups"), one object of the spawner. Touched during a run it starts
// the character's boost and goes; otherwise it stays where it is.
class BoostPickup : public Behaviour {
 public:
  GameManager* gm = nullptr;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace updraft
