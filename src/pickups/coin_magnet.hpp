#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;

// The magnet pickup (tag "powerups"), one object of the spawner. Touched during a run it
// switches the character's magnet on and goes; otherwise it stays where it is.
class CoinMagnet : public Behaviour {
 public:
  GameManager* gm = nullptr;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace updraft
