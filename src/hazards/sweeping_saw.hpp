#pragma once

#include <string_view>

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class EffectPools;
class GameManager;

// What the two moving saws share: the saw is a child of its group and sweeps to and fro along
// the group's x axis, between -kReach and kReach of it, at a third of the run's speed. It
// starts at a random spot between the markers `point1` and `point2`, breaks like a static saw
// and then hides, while the group stays out until it leaves the screen.
class SweepingSaw : public Behaviour {
 public:
  static constexpr float kReach = 1.5f;

  GameManager* gm = nullptr;
  SceneObject* point1 = nullptr;
  SceneObject* point2 = nullptr;
  bool moveRight = false;  // kept from one use of the group to the next
  Animator* anim = nullptr;
  bool breakIt = false;
  EffectPools* effectPools = nullptr;  // the puff it leaves
  SceneObject* theParent = nullptr;    // the group: what goes back to the pool

  void Awake() override;
  void Start() override;
  void OnActivated() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  bool OnAnimationEvent(std::string_view operation) override;

  void BreakIt();
  void FinishBreal();  // end event of "breakSaw"
  void MoveBackToPool();

 protected:
  // Puts the saw at a random spot between the markers, along the sweep.
  virtual void PlaceAtStart() = 0;
  // Moves the saw along the sweep by `step` world units.
  virtual void Sweep(float step) = 0;

 private:
  void TurnAtEnds();
};

}  // namespace updraft
