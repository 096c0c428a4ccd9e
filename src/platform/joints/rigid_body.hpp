#pragma once

#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace updraft {

// A body of the joint world. A dynamic one falls and swings on its hinges and its object follows
// it; a kinematic one follows its object, which the game moves, and anchors hinges.
class RigidBody : public Component {
 public:
  bool kinematic = false;
  float mass = 0.05f;       // kilograms, dynamic only
  Vec2 size{0.1f, 0.3f};    // for the turning inertia of a box this size
  float linearDamping = 0.5f;
  float angularDamping = 1.0f;

 protected:
  void OnAttached() override;

 private:
  friend class JointWorld;
  std::uint32_t id = 0;  // in the joint world
};

}  // namespace updraft
