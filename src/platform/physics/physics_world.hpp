#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace updraft {

class Scene;
class Collider;
class Body;
class HingeJoint;
class Behaviour;

// The scene's 2D physics: bodies, hinge joints and trigger colliders. One `Step` is one fixed
// step of game time: bodies move, joints hold, then overlaps are compared with the last step's
// and every new overlap gets OnTriggerEnter, every ended one OnTriggerLeave, once each.
// A collider that is disabled or whose object goes inactive leaves its overlaps (leave is
// reported) at the next step.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Add(Collider& collider);
  void Add(Body& body);
  void Add(HingeJoint& joint);
  // A collider's or body's object went active or inactive.
  void OnActiveChanged(Collider& collider);
  void OnActiveChanged(Body& body);

  void Step(float dt);

  // Colliders longer than `span` along the sweep when they come into play (a border, walls the
  // height of the screen) are paired on their own, which costs less than sweeping over them.
  // The overlaps found are the same either way. 0 or less: none is.
  void SetLongSpan(float span);

  // The frontmost live collider under a world point whose object has a behaviour that handles
  // the pointer: the smallest world z, then the one added last.
  Collider* PointerTarget(Vec2 worldPoint) const;

  std::size_t OverlapCount() const;

 private:
  struct Impl;
  Impl* impl;
};

}  // namespace updraft
