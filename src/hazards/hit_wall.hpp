#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Collider;
class GameManager;

// A side wall. It never kills by itself: touching it during a run starts the character's
// wall-hit handling, and the wall then looks away for a moment so the same bump is not
// reported twice while the character springs back.
class HitWall : public Behaviour {
 public:
  static constexpr float kDeafTime = 0.09f;

  GameManager* gm = nullptr;
  Collider* thisCollider = nullptr;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Sequence ReactiveCollide();
};

}  // namespace updraft
