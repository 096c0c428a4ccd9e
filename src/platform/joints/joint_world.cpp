#include "platform/joints/joint_world.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/scene_object.hpp"
#include "platform/joints/hinge.hpp"
#include "platform/joints/rigid_body.hpp"

namespace updraft {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

bool Live(const Component& c) { return c.IsActiveAndEnabled(); }

// What a hinge was last built from: a change of any of it rebuilds the joint.
struct HingeState {
  b2Joint* joint = nullptr;
  const RigidBody* connected = nullptr;
  Vec2 anchor;
  Vec2 connectedAnchor;
};

}  // namespace

struct JointWorld::Impl {
  b2World world{b2Vec2(0, kGravity)};
  std::vector<RigidBody*> bodies;
  std::vector<b2Body*> handles;  // beside `bodies`; made at the body's first live step
  std::vector<Hinge*> hinges;
  std::vector<HingeState> hingeStates;  // beside `hinges`

  void SyncBodies(float dt, float frameSeconds);
  b2Body* Make(const RigidBody& body);
  void Follow(b2Body& handle, const SceneObject& object, float dt, float frameSeconds);
  void Place(b2Body& handle, const SceneObject& object);
  void SyncHinges();
  void Rebuild(const Hinge& hinge, HingeState& state);
  void WriteBack();
};

b2Body* JointWorld::Impl::Make(const RigidBody& body) {
  const SceneObject& o = body.Object();
  b2BodyDef def;
  def.type = body.kinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(o.Position().XY());
  def.angle = o.Rotation() / kDegrees;
  def.linearDamping = body.linearDamping;
  def.angularDamping = body.angularDamping;
  b2Body* handle = world.CreateBody(&def);
  if (body.kinematic) return handle;
  // No shapes: these bodies never collide, so their mass is given directly.
  b2MassData mass;
  mass.mass = body.mass;
  mass.center = b2Vec2(0, 0);
  mass.I = body.mass * (body.size.x * body.size.x + body.size.y * body.size.y) / 12.0f;
  handle->SetMassData(&mass);
  return handle;
}

// The body moves towards where the game put its object over what is left of the frame, and
// never past it, so the chain above is pulled smoothly at any frame rate.
void JointWorld::Impl::Follow(b2Body& handle, const SceneObject& object, float dt, float frameSeconds) {
  const b2Vec2 target = ToB2(object.Position().XY());
  const b2Vec2 gap = target - handle.GetPosition();
  const float span = std::max(dt, frameSeconds);
  b2Vec2 velocity = (1.0f / span) * gap;
  if (velocity.Length() * dt > gap.Length()) velocity = (1.0f / dt) * gap;
  handle.SetLinearVelocity(velocity);
  handle.SetAngularVelocity((object.Rotation() / kDegrees - handle.GetAngle()) / dt);
}

void JointWorld::Impl::Place(b2Body& handle, const SceneObject& object) {
  handle.SetTransform(ToB2(object.Position().XY()), object.Rotation() / kDegrees);
  handle.SetLinearVelocity(b2Vec2(0, 0));
  handle.SetAngularVelocity(0);
}

void JointWorld::Impl::SyncBodies(float dt, float frameSeconds) {
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const RigidBody& body = *bodies[i];
    b2Body*& handle = handles[i];
    const bool live = Live(body);
    if (!handle && !live) continue;
    if (!handle) handle = Make(body);
    const bool wasLive = handle->IsEnabled();
    if (wasLive != live) handle->SetEnabled(live);
    if (!live) continue;
    // Back from being hidden: the game may have moved it (or its parent) meanwhile.
    if (!wasLive) Place(*handle, body.Object());
    if (body.kinematic) Follow(*handle, body.Object(), dt, frameSeconds);
  }
}

void JointWorld::Impl::Rebuild(const Hinge& hinge, HingeState& state) {
  if (state.joint) world.DestroyJoint(state.joint);
  state.joint = nullptr;
  state.connected = hinge.connectedBody;
  state.anchor = hinge.anchor;
  state.connectedAnchor = hinge.connectedAnchor;
  if (!hinge.connectedBody) return;
  b2Body* self = handles[hinge.Object().Get<RigidBody>()->id];
  b2Body* other = handles[hinge.connectedBody->id];
  if (!self || !other) return;
  b2RevoluteJointDef def;
  def.bodyA = other;
  def.bodyB = self;
  def.localAnchorA = ToB2(hinge.connectedAnchor);
  def.localAnchorB = ToB2(hinge.anchor);
  def.referenceAngle = self->GetAngle() - other->GetAngle();
  state.joint = world.CreateJoint(&def);
}

void JointWorld::Impl::SyncHinges() {
  for (std::size_t i = 0; i < hinges.size(); ++i) {
    const Hinge& hinge = *hinges[i];
    HingeState& state = hingeStates[i];
    const RigidBody* own = hinge.Object().Get<RigidBody>();
    const bool wanted = Live(hinge) && own && hinge.connectedBody;
    const bool same = state.connected == hinge.connectedBody && state.anchor == hinge.anchor &&
                      state.connectedAnchor == hinge.connectedAnchor;
    if (!wanted) {
      if (state.joint) world.DestroyJoint(state.joint);
      state = {};
      continue;
    }
    if (same && state.joint) continue;
    Rebuild(hinge, state);
  }
}

void JointWorld::Impl::WriteBack() {
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    RigidBody& body = *bodies[i];
    const b2Body* handle = handles[i];
    if (body.kinematic || !handle || !handle->IsEnabled()) continue;
    SceneObject& o = body.Object();
    const b2Vec2 p = handle->GetPosition();
    o.SetPosition({p.x, p.y, o.Position().z});
    o.SetRotation(handle->GetAngle() * kDegrees);
  }
}

// A slow swing must not be frozen off the vertical by Box2D's sleeping.
JointWorld::JointWorld() : impl(std::make_unique<Impl>()) { impl->world.SetAllowSleeping(false); }
JointWorld::~JointWorld() = default;

void JointWorld::Add(RigidBody& body) {
  body.id = static_cast<std::uint32_t>(impl->bodies.size());
  impl->bodies.push_back(&body);
  impl->handles.push_back(nullptr);
}

void JointWorld::Add(Hinge& hinge) {
  hinge.id = static_cast<std::uint32_t>(impl->hinges.size());
  impl->hinges.push_back(&hinge);
  impl->hingeStates.push_back({});
}

void JointWorld::Step(float dt, float frameSeconds) {
  if (impl->bodies.empty() || dt <= 0) return;
  impl->SyncBodies(dt, frameSeconds);
  impl->SyncHinges();
  const float h = dt / kSubSteps;
  for (int i = 0; i < kSubSteps; ++i) impl->world.Step(h, kVelocityIterations, kPositionIterations);
  impl->WriteBack();
}

}  // namespace updraft
