#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

// Shakes its object (the camera, under the holder) by small random steps that add up like a
// random walk, then puts it back exactly where it belongs. A shake asked for while one runs is
// dropped, whatever its strength.
class CameraShake : public Behaviour {
 public:
  static constexpr float kStep = 0.01f;  // seconds between shake steps

  float shakeAmount = 0;  // the largest offset of one step

  void Shake(float amount, float duration);
  bool IsShaking() const { return IsInvoking("DoShake"); }

 private:
  void DoShake();
  void StopShake();
};

}  // namespace updraft
