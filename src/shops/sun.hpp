#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;

// A glow that follows its target and fades in ("come") when brought to one.
class Sun : public Behaviour {
 public:
  static constexpr float kComeSeconds = 0.4f;

  Animator* anim = nullptr;
  SceneObject* objectToFollow = nullptr;  // none: the glow stays where it is

  void Update() override;

  void BringSun(SceneObject* obj);
  Sequence BringSun2(SceneObject* obj);
  void StopFading();
};

}  // namespace updraft
