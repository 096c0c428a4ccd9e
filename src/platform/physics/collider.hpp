#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/world_shape.hpp"

namespace updraft {

// A trigger area on its object. Its world shape follows the object's position, rotation and
// scale. Enter and leave are reported once per overlap to the behaviours of both objects.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(ColliderShape s, Vec2 boxSize, float circleRadius = 0.5f) : shape(s), size(boxSize), radius(circleRadius) {}

  ColliderShape shape = ColliderShape::Box;
  Vec2 size{1, 1};      // box, in local units
  float radius = 0.5f;  // circle, in local units (scaled by the larger of x and y)
  Vec2 offset;          // local centre

  const std::string& Tag() const;
  // Active in hierarchy and enabled.
  bool IsLive() const { return IsActiveAndEnabled(); }
  bool Contains(Vec2 worldPoint) const;
  bool Overlaps(const Collider& other) const;
  // The area in world space now: offset, size and radius through the object's transform.
  // `last`, an earlier shape of this collider, spares working out an unchanged turn again.
  WorldShape Shape(const WorldShape* last = nullptr) const;

 protected:
  void OnAttached() override;
  void OnActiveInHierarchyChanged() override;

 private:
  friend class PhysicsWorld;
  std::uint32_t id = 0;  // in the physics world
};

}  // namespace updraft
