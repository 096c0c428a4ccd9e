#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace updraft {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Straight colour channels in 0..1; `a` is opacity.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Rgb(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// a + b held to [low, high] instead of wrapping round.
constexpr int SaturatingAdd(int a, int b, int low = std::numeric_limits<int>::min(),
                            int high = std::numeric_limits<int>::max()) {
  const long long sum = static_cast<long long>(a) + b;
  return sum < low ? low : (sum > high ? high : static_cast<int>(sum));
}

// Critically damped easing of `current` towards `target`; `velocity` is the caller's state
// kept between frames. Never overshoots: passing the target lands on it and stops.
// Inline: coins in flight ease two of these a frame with one smoothing, worked out once then.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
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

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

// Rotates a point about the origin by `degrees` counter-clockwise.
Vec2 RotateTurned(Vec2 p, float degrees);  // the sines: for a turn that is not 0
// Here, not in the source: every transform walk asks, and most things are not turned.
inline Vec2 Rotate(Vec2 p, float degrees) {
  if (degrees == 0) return p;
  return RotateTurned(p, degrees);
}

}  // namespace updraft
