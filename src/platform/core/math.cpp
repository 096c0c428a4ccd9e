#include "platform/core/math.hpp"

namespace updraft {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float d = current - target;
  const float tmp = (velocity + omega * d) * dt;
  velocity = (velocity - omega * tmp) * e;
  float result = target + (d + tmp) * e;
  const bool passedUp = target > current && result > target;
  const bool passedDown = target <= current && result <= target;
  if (passedUp || passedDown) {
    result = target;
    velocity = 0;
  }
  return result;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

Vec2 Rotate(Vec2 p, float degrees) {
  if (degrees == 0) return p;
  const float c = std::cos(degrees * kDegToRad);
  const float s = std::sin(degrees * kDegToRad);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace updraft
