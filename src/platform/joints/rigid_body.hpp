#pragma once

#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace updraft {

// A body of the joint world. A dynamic one falls and swings on its hinges and its object follows
// it; a kinematic one follows its object, which the game moves, and anchors hinges. Bodies have
// no shapes: they never collide with one another, whatever hangs or falls where.
//
// An inactive object's body takes no part in the steps; when the object is active again its
// body starts at rest where the object is then, so a pooled object can be placed and activated
// in either order. A velocity set (while active or not) is taken at the next step.
class RigidBody : public Component {
 public:
  bool kinematic = false;
  float mass = 0.05f;       // kilograms, dynamic only
  Vec2 size{0.1f, 0.3f};    // for the turning inertia of a box this size
  float linearDamping = 0.5f;
  float angularDamping = 1.0f;
  float gravityScale = 1;

  void SetVelocity(Vec2 unitsPerSecond);
  void SetAngularVelocity(float degreesPerSecond);  // counter-clockwise
  // As of the last step, or as set since.
  Vec2 Velocity() const { return velocity; }
  float AngularVelocity() const { return angularVelocity; }
  // The game moved the object of a dynamic body: the body jumps there at the next step and keeps
  // its velocity.
  void PlaceAtObject() { placeWanted = true; }

 protected:
  void OnAttached() override;
  void OnActiveInHierarchyChanged() override;

 private:
  friend class JointWorld;
  void StartAtRest();  // unless pushed or spun since the last step

  std::uint32_t id = 0;  // in the joint world
  Vec2 velocity;
  float angularVelocity = 0;
  bool velocityWanted = false;
  bool spinWanted = false;
  bool placeWanted = false;
  bool shownAgain = false;  // activated since the last step: start at rest where the object is
};

}  // namespace updraft
