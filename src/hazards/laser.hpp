#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class GameManager;

// The laser leaning in from a side wall (tag "laser"). Touching it follows the shared hazard
// rule; a broken laser stays where it is, showing "laserEnd", until it leaves the screen.
class Laser : public Behaviour {
 public:
  GameManager* gm = nullptr;
  bool breakIt = false;
  Animator* anim = nullptr;  // among the laser's children

  void Awake() override;
  void Start() override;
  void OnActivated() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  void BreakIt();
  void MoveBackToPool();
};

}  // namespace updraft
