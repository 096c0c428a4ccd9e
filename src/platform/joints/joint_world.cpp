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
  // Dynamic bodies on no hinge (a shower's pieces), apart from the chains: see JoinLoose.
  b2World looseWorld{b2Vec2(0, kGravity)};
  b2Body* hub = nullptr;  // kinematic and still, in the loose world
  std::vector<RigidBody*> bodies;
  std::vector<b2Body*> handles;  // beside `bodies`; made at the body's first live step
  std::vector<Hinge*> hinges;
  std::vector<HingeState> hingeStates;  // beside `hinges`

  void SyncBodies(float dt, float frameSeconds);
  b2Body* Make(const RigidBody& body);
  b2Body* Create(const RigidBody& body, b2World& into);
  void JoinLoose(b2Body& handle);
  void Unloose(const RigidBody& body);
  void Follow(b2Body& handle, const SceneObject& object, float dt, float frameSeconds);
  void Place(b2Body& handle, const SceneObject& object);
  void TakeGameChanges(b2Body& handle, RigidBody& body, bool wasLive);
  void SyncHinges();
  void Rebuild(const Hinge& hinge, HingeState& state);
  void WriteBack();
};

b2Body* JointWorld::Impl::Make(const RigidBody& body) {
  const bool loose = !body.kinematic && !body.Object().Get<Hinge>();
  b2Body* handle = Create(body, loose ? looseWorld : world);
  if (loose) JoinLoose(*handle);
  return handle;
}

b2Body* JointWorld::Impl::Create(const RigidBody& body, b2World& into) {
  const SceneObject& o = body.Object();
  b2BodyDef def;
  def.type = body.kinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(o.Position().XY());
  def.angle = o.Rotation() / kDegrees;
  def.linearDamping = body.linearDamping;
  def.angularDamping = body.angularDamping;
  def.gravityScale = body.gravityScale;
  b2Body* handle = into.CreateBody(&def);
  if (body.kinematic) return handle;
  // No shapes: these bodies never collide, so their mass is given directly.
  b2MassData mass;
  mass.mass = body.mass;
  mass.center = b2Vec2(0, 0);
  mass.I = body.mass * (body.size.x * body.size.x + body.size.y * body.size.y) / 12.0f;
  handle->SetMassData(&mass);
  return handle;
}

// Box2D times every island it solves, and a body on no hinge is an island of its own: a shower's
// pieces would cost more in clock reads than in sums. Tied to one still hub by joints that pass
// no force, they are one island, stepped with no solver passes, and move exactly as alone.
void JointWorld::Impl::JoinLoose(b2Body& handle) {
  if (!hub) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    hub = looseWorld.CreateBody(&def);
  }
  b2FrictionJointDef def;
  def.bodyA = hub;
  def.bodyB = &handle;
  def.maxForce = 0;
  def.maxTorque = 0;
  looseWorld.CreateJoint(&def);
}

// A loose body that a hinge takes moves to the chains' world, as it is.
void JointWorld::Impl::Unloose(const RigidBody& body) {
  b2Body*& handle = handles[body.id];
  if (!handle || handle->GetWorld() != &looseWorld) return;
  b2Body* old = handle;
  handle = Create(body, world);
  handle->SetTransform(old->GetPosition(), old->GetAngle());
  handle->SetLinearVelocity(old->GetLinearVelocity());
  handle->SetAngularVelocity(old->GetAngularVelocity());
  handle->SetEnabled(old->IsEnabled());
  looseWorld.DestroyBody(old);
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
}

// What the game did to a live body since the last step, in this order: shown again (at rest where
// its object is: the game may have moved it, or its parent, meanwhile), moved, then pushed or spun.
void JointWorld::Impl::TakeGameChanges(b2Body& handle, RigidBody& body, bool wasLive) {
  if (!wasLive || body.shownAgain) {
    Place(handle, body.Object());
    body.StartAtRest();
  } else if (body.placeWanted) {
    Place(handle, body.Object());
  }
  body.shownAgain = body.placeWanted = false;
  if (body.velocityWanted) handle.SetLinearVelocity(ToB2(body.velocity));
  if (body.spinWanted) handle.SetAngularVelocity(body.angularVelocity / kDegrees);
  body.velocityWanted = body.spinWanted = false;
  handle.SetGravityScale(body.gravityScale);
}

void JointWorld::Impl::SyncBodies(float dt, float frameSeconds) {
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    RigidBody& body = *bodies[i];
    b2Body*& handle = handles[i];
    const bool live = Live(body);
    if (!handle && !live) continue;
    if (!handle) handle = Make(body);
    const bool wasLive = handle->IsEnabled();
    if (wasLive != live) handle->SetEnabled(live);
    if (!live) continue;
    TakeGameChanges(*handle, body, wasLive);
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
  const RigidBody& own = *hinge.Object().Get<RigidBody>();
  Unloose(own);
  Unloose(*hinge.connectedBody);
  b2Body* self = handles[own.id];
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
    const b2Vec2 v = handle->GetLinearVelocity();
    body.velocity = {v.x, v.y};
    body.angularVelocity = handle->GetAngularVelocity() * kDegrees;
  }
}

// A slow swing must not be frozen off the vertical by Box2D's sleeping.
JointWorld::JointWorld() : impl(std::make_unique<Impl>()) {
  impl->world.SetAllowSleeping(false);
  impl->looseWorld.SetAllowSleeping(false);
}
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
  for (int i = 0; i < kSubSteps; ++i) {
    impl->world.Step(h, kVelocityIterations, kPositionIterations);
    impl->looseWorld.Step(h, 0, 0);  // nothing to solve there
  }
  impl->WriteBack();
}

}  // namespace updraft
