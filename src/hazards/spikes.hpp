#pragma once

#include <string_view>

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class EffectPools;
class GameManager;

// The static saw (tag "saw"). Touching it follows the shared hazard rule; once broken it plays
// "breakSaw", leaves a puff of smoke at the end of that animation and goes back to its pool.
class Spikes : public Behaviour {
 public:
  GameManager* gm = nullptr;
  bool breakIt = false;  // broken: harmless from now until it is laid again
  Animator* anim = nullptr;
  EffectPools* effectPools = nullptr;  // the puff it leaves

  void Awake() override;
  void Start() override;
  void OnActivated() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  bool OnAnimationEvent(std::string_view operation) override;

  void BreakIt();
  void MoveBackToPool();
  void FinishBreal();  // end event of "breakSaw"
};

}  // namespace updraft
