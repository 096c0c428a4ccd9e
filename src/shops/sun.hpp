// stand-in: replaced by the nav branch at merge
#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;

// A glow that follows a target object; "come" on its animator brings it in.
class Sun : public Behaviour {
 public:
  Animator* anim = nullptr;
  SceneObject* objectToFollow = nullptr;

  void Update() override;
  void BringSun(SceneObject* obj);
  void StopFading();
  Sequence BringSun2(SceneObject* obj);
};

}  // namespace updraft
