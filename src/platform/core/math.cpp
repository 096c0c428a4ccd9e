/*
 * Damps a vector one axis at a time, each with its own velocity, and rotates points by turns other
 * than zero.
 */
#include "platform/core/math.hpp"

namespace updraft {

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

// For example, (1, 0) turned by 90 lands at about (0, 1).
Vec2 RotateTurned(Vec2 p, float degrees) {
  const float c = std::cos(degrees * kDegToRad);
  const float s = std::sin(degrees * kDegToRad);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace updraft
