#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class GameManager;

// The puff left behind at every move: plays its animation when taken from the controller's
// smoke pool and goes back to it `timeToHide` seconds later.
class Smoke : public Behaviour {
 public:
  GameManager* gm = nullptr;
  float timeToHide = 1;
  Animator* anim = nullptr;

  void Awake() override;
  void Start() override;
  void OnActivated() override;

 protected:
  virtual const char* AnimationName() const { return "smokeAnim"; }
  virtual void ReturnToPool();

 private:
  Sequence Hide();
};

}  // namespace updraft
