/*
 * Keeps a Box2D world where each spare body is tied to one hub, made first in the constructor.
 */
#include "platform/joints/loose_bodies.hpp"

#include "platform/joints/joint_world.hpp"

namespace updraft {

LooseBodies::LooseBodies() : world(b2Vec2(0, JointWorld::kGravity)) {
  world.SetAllowSleeping(false);
  b2BodyDef def;
  // Not static: Box2D does not carry an island across a static body.
  def.type = b2_kinematicBody;
  hub = world.CreateBody(&def);
}

b2Body* LooseBodies::MakeSpare() {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.enabled = false;
  b2Body* body = world.CreateBody(&def);
  b2FrictionJointDef tie;
  tie.bodyA = hub;
  tie.bodyB = body;
  tie.maxForce = 0;
  tie.maxTorque = 0;
  world.CreateJoint(&tie);
  return body;
}

// Box2D destroys the body's tie along with it.
void LooseBodies::Destroy(b2Body* body) { world.DestroyBody(body); }

}  // namespace updraft
