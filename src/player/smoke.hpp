#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;

// The puff left behind at every move: plays its animation when taken from its pool and goes
// back to it `timeToHide` seconds later.
class Smoke : public Behaviour {
 public:
  float timeToHide = 1;
  Animator* anim = nullptr;

  void Awake() override;
  void OnActivated() override;

 protected:
  virtual const char* AnimationName() const { return "smokeAnim"; }

 private:
  Sequence Hide();
};

}  // namespace updraft
