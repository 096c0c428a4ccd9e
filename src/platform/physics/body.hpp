#pragma once

#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace updraft {

// Moves its object every physics step: velocity, gravity and spin. Kinematic bodies are moved
// by the game only (they still anchor hinge joints).
class Body : public Component {
 public:
  Vec2 velocity;
  float angularVelocity = 0;  // degrees per second
  float gravityScale = 1;
  bool kinematic = false;
  static constexpr float kGravity = -9.81f;

 protected:
  void OnAttached() override;
  void OnActiveInHierarchyChanged() override;

 private:
  friend class PhysicsWorld;
  std::uint32_t id = 0;  // in the physics world
};

// Keeps its body's object at a fixed distance from an anchor on the connected body, swinging
// about it (a rope or a claw). The connected body may change at run time; null frees it.
class HingeJoint : public Component {
 public:
  Body* connectedBody = nullptr;
  Vec2 anchor;           // on this object, local
  Vec2 connectedAnchor;  // on the connected object, local

 protected:
  void OnAttached() override;
};

}  // namespace updraft
