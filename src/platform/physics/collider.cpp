/*
 * Works out a collider's world shape from its object's transform, for the physics world's steps
 * and for point and overlap tests.
 */
#include "platform/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/physics_world.hpp"

namespace updraft {

const std::string& Collider::Tag() const {
  return Object().tag;
}

WorldShape Collider::Shape(const WorldShape* last) const {
  const SceneObject& o = Object();
  const bool centred = offset == Vec2{};
  const Vec2 centre = centred ? o.Position().XY() : o.TransformPoint({offset.x, offset.y, 0}).XY();
  const Vec2 scale = o.LossyScale();
  // The sign of a mirrored scale is dropped: radius 0.5 at scale (2, -3) gives 1.5.
  if (shape == ColliderShape::Circle)
    return WorldShape::Circle(centre, radius * std::max(std::abs(scale.x), std::abs(scale.y)));
  const float degrees = o.Rotation();
  // Only the axis is taken from `last`, and only when the degrees match exactly; centre and size
  // are worked out afresh, so a moved or resized box is still right.
  const Vec2 axis = last && last->degrees == degrees ? last->axisX : WorldShape::Axis(degrees);
  return WorldShape::Box(centre, {size.x * scale.x, size.y * scale.y}, degrees, axis);
}

bool Collider::Contains(Vec2 worldPoint) const {
  return Shape().Contains(worldPoint);
}

bool Collider::Overlaps(const Collider& other) const {
  return Shape().Overlaps(other.Shape());
}

void Collider::OnAttached() {
  GetScene().Physics().Add(*this);
}

void Collider::OnActiveInHierarchyChanged() {
  GetScene().Physics().OnActiveChanged(*this);
}

}  // namespace updraft
