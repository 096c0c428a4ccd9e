/*
 * Shifts the object's local position by one random step at once and another every kStep, until a
 * delayed StopShake cancels the repeat and zeroes the position.
 */
#include "player/camera_shake.hpp"

#include "platform/services/random.hpp"

namespace updraft {

void CameraShake::Shake(float amount, float duration) {
  if (IsShaking()) return;
  shakeAmount = amount;
  DoShake();
  InvokeRepeating("DoShake", kStep, kStep, [this] { DoShake(); });
  Invoke("StopShake", duration, [this] { StopShake(); });
}

void CameraShake::DoShake() {
  if (shakeAmount <= 0) return;
  Random& random = *GetServices().random;
  // Maps the draw around zero: with shakeAmount 0.01, a Value of 0.75 gives 0.015 - 0.01 = 0.005.
  const float dx = random.Value() * 2 * shakeAmount - shakeAmount;
  const float dy = random.Value() * 2 * shakeAmount - shakeAmount;
  const Vec3 p = Object().LocalPosition();
  Object().SetLocalPosition({p.x + dx, p.y + dy, p.z});
}

void CameraShake::StopShake() {
  CancelInvoke("DoShake");
  Object().SetLocalPosition({0, 0, 0});
}

}  // namespace updraft
