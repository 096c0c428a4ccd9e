#pragma once

#include <box2d/box2d.h>

namespace updraft {

// The joint world's dynamic bodies on no hinge (thrown pieces), in a Box2D world apart from the
// chains. Box2D times every island it solves, and a body on no hinge is an island of its own: a
// burst of thrown pieces would cost more in clock reads than in sums. Here they are tied to one
// still hub by joints that pass no force, so they are one island, stepped with no solver passes,
// and move exactly as they would alone. Nothing holds them, so they need no sub-steps: one step of
// the fixed step (Box2D keeps a step's move under 2 units and a quarter turn: 100 units and 4,500
// degrees a second at a 0.02 s step). A spare body is made for each body added, while the scene is
// built, so that thrown pieces allocate nothing once the game plays.
class LooseBodies {
 public:
  LooseBodies();
  LooseBodies(const LooseBodies&) = delete;
  LooseBodies& operator=(const LooseBodies&) = delete;

  b2Body* MakeSpare();  // disabled, on the hub
  void Destroy(b2Body* body);
  bool Holds(const b2Body& body) const { return body.GetWorld() == &world; }
  void Step(float dt) { world.Step(dt, 0, 0); }  // nothing to solve

 private:
  b2World world;
  b2Body* hub = nullptr;  // kinematic and still
};

}  // namespace updraft
