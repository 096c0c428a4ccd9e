#pragma once

#include <string_view>

#include "platform/core/scene.hpp"

namespace updraft {

// A clearing object: every hazard it touches breaks (the revive and level-change ring carries
// one). Its animation may end with "HideWhenFinishAnim" to put it away.
class DestroyOnCollide : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
  bool OnAnimationEvent(std::string_view operation) override;

  void HideWhenFinishAnim();
  // Breaks one hazard by its tag; false for anything that is not a hazard.
  static bool BreakHazard(SceneObject& object);
};

}  // namespace updraft
