#include "platform/physics/world_shape.hpp"

#include <algorithm>
#include <cmath>

namespace updraft {
namespace {

constexpr float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
constexpr Vec2 Perp(Vec2 a) {
  return {-a.y, a.x};
}

// The box's half extent measured along a unit world axis.
float ProjectedRadius(const WorldShape& box, Vec2 axis) {
  return box.half.x * std::abs(Dot(box.axisX, axis)) + box.half.y * std::abs(Dot(Perp(box.axisX), axis));
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
  // Two convex boxes are apart exactly when one of their four edge normals separates them.
  const Vec2 axes[4] = {a.axisX, Perp(a.axisX), b.axisX, Perp(b.axisX)};
  const Vec2 between = b.centre - a.centre;
  for (const Vec2 axis : axes) {
    const float distance = std::abs(Dot(between, axis));
    if (distance > ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) return false;
  }
  return true;
}

bool CircleCircle(const WorldShape& a, const WorldShape& b) {
  const Vec2 d = b.centre - a.centre;
  const float reach = a.radius + b.radius;
  return Dot(d, d) <= reach * reach;
}

bool BoxCircle(const WorldShape& box, const WorldShape& circle) {
  // The box point nearest the circle's centre, found in the box's own frame.
  const Vec2 d = circle.centre - box.centre;
  const float lx = Dot(d, box.axisX);
  const float ly = Dot(d, Perp(box.axisX));
  const float dx = lx - std::clamp(lx, -box.half.x, box.half.x);
  const float dy = ly - std::clamp(ly, -box.half.y, box.half.y);
  return dx * dx + dy * dy <= circle.radius * circle.radius;
}

}  // namespace

Vec2 WorldShape::Axis(float degrees) {
  if (degrees == 0) return {1, 0};
  return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

WorldShape WorldShape::Box(Vec2 centre, Vec2 size, float degrees) {
  return Box(centre, size, degrees, Axis(degrees));
}

bool WorldShape::Contains(Vec2 point) const {
  const Vec2 d = point - centre;
  if (shape == ColliderShape::Circle) return Dot(d, d) <= radius * radius;
  return std::abs(Dot(d, axisX)) <= half.x && std::abs(Dot(d, Perp(axisX))) <= half.y;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
  const bool boxA = shape == ColliderShape::Box;
  const bool boxB = other.shape == ColliderShape::Box;
  if (boxA && boxB) return BoxBox(*this, other);
  if (!boxA && !boxB) return CircleCircle(*this, other);
  return boxA ? BoxCircle(*this, other) : BoxCircle(other, *this);
}

}  // namespace updraft
