#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class BuySomethingPooling;
class RigidBody;

// One coin or gem of a shower: thrown up with a random push and spin under gravity (on the joint
// world's bodies, beside the toy machine's chain, which it never touches), then back to its pool.
// It keeps its colour and size.
class FallFromBuyEffect : public Behaviour {
 public:
  float x = 0;  // the push
  float y = 0;
  float r = 0;  // spin, degrees per 1/60 s
  RigidBody* myRigid = nullptr;
  float timeToHide = 3;
  BuySomethingPooling* buySomethingPooling = nullptr;
  Animator* anim = nullptr;

  void Awake() override;
  void Start() override;
  void OnActivated() override;

 private:
  Sequence Hide();
};

}  // namespace updraft
