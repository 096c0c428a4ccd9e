#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

// The hint a boost shows once a run: what steers here. A phone to tilt where there is an
// accelerometer, else the gamepad's stick, else the keys that stand in for tilting.
class TiltHint : public Behaviour {
 public:
  SceneObject* phone = nullptr;
  SceneObject* stick = nullptr;
  SceneObject* keys = nullptr;

  void OnActivated() override;
};

}  // namespace updraft
