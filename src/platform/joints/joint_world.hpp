#pragma once

#include <memory>

namespace updraft {

class RigidBody;
class Hinge;

// Bodies on hinge joints, solved by Box2D: chains, claws and anything that must hang and swing
// without drifting apart. Stepped in the engine's fixed physics step, each step cut into
// sub-steps so that a long chain stays stiff; the game's triggers are not part of it. Bodies on
// no hinge (thrown pieces) are stepped apart from the chains, once a step and cheaply, until a
// hinge takes one (LooseBodies).
class JointWorld {
 public:
  JointWorld();
  ~JointWorld();
  JointWorld(const JointWorld&) = delete;
  JointWorld& operator=(const JointWorld&) = delete;

  void Add(RigidBody& body);
  void Add(Hinge& hinge);
  // Called by the body when its object is shown or hidden: a step walks the bodies in play only.
  void OnActiveChanged(RigidBody& body);

  // One fixed step of `dt`. `frameSeconds` is the frame's game time: kinematic bodies spread
  // the frame's move over the steps of that frame instead of jumping in the first.
  void Step(float dt, float frameSeconds);

  static constexpr int kSubSteps = 4;
  static constexpr float kGravity = -9.81f;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace updraft
