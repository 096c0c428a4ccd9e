#include "platform/joints/joint_world.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/live_list.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/joints/hinge.hpp"
#include "platform/joints/loose_bodies.hpp"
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
  b2World world{b2Vec2(0, kGravity)};  // the chains: bodies on hinges and what they hang from
  LooseBodies loose;
  std::vector<RigidBody*> bodies;
  std::vector<b2Body*> handles;  // beside `bodies`; made at the body's first live step
  std::vector<b2Body*> spares;   // beside `bodies`; loose, made when the body is added
  LiveList<RigidBody> inPlay;    // on active objects, and those just hidden until their next step
  std::vector<Hinge*> hinges;
  std::vector<HingeState> hingeStates;  // beside `hinges`
  int liveChained = 0;  // this step's, in each world: a world with none is not stepped
  int liveLoose = 0;

  void SyncBodies(float dt, float frameSeconds);
  void SyncBody(RigidBody& body, float dt, float frameSeconds);
  b2Body* Make(const RigidBody& body);
  b2Body* Create(const RigidBody& body, b2World& into);
  void Unloose(const RigidBody& body);
  void Follow(b2Body& handle, const SceneObject& object, float dt, float frameSeconds);
  void Place(b2Body& handle, const SceneObject& object);
  void TakeGameChanges(b2Body& handle, RigidBody& body, bool wasLive);
  void SyncHinges();
  void Rebuild(const Hinge& hinge, HingeState& state);
  void WriteBack();
};

namespace {

// No shapes: these bodies never collide, so their mass is given directly.
void Configure(b2Body& handle, const RigidBody& body) {
  handle.SetLinearDamping(body.linearDamping);
  handle.SetAngularDamping(body.angularDamping);
  handle.SetGravityScale(body.gravityScale);
  if (body.kinematic) return;
  b2MassData mass;
  mass.mass = body.mass;
  mass.center = b2Vec2(0, 0);
  mass.I = body.mass * (body.size.x * body.size.x + body.size.y * body.size.y) / 12.0f;
  handle.SetMassData(&mass);
}

}  // namespace

// A dynamic body on no hinge takes its spare; any other goes with the chains.
b2Body* JointWorld::Impl::Make(const RigidBody& body) {
  b2Body*& spare = spares[body.id];
  b2Body* handle = nullptr;
  if (!body.kinematic && !body.Object().Get<Hinge>()) {
    handle = spare;
    Configure(*handle, body);
    Place(*handle, body.Object());
    handle->SetEnabled(true);
  } else {
    if (spare) loose.Destroy(spare);
    handle = Create(body, world);
  }
  spare = nullptr;
  return handle;
}

b2Body* JointWorld::Impl::Create(const RigidBody& body, b2World& into) {
  const SceneObject& o = body.Object();
  b2BodyDef def;
  def.type = body.kinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(o.Position().XY());
  def.angle = o.Rotation() / kDegrees;
  b2Body* handle = into.CreateBody(&def);
  Configure(*handle, body);
  return handle;
}

// A loose body that a hinge takes moves to the chains' world, as it is.
void JointWorld::Impl::Unloose(const RigidBody& body) {
  b2Body*& handle = handles[body.id];
  if (!handle || !loose.Holds(*handle)) return;
  b2Body* old = handle;
  handle = Create(body, world);
  handle->SetTransform(old->GetPosition(), old->GetAngle());
  handle->SetLinearVelocity(old->GetLinearVelocity());
  handle->SetAngularVelocity(old->GetAngularVelocity());
  handle->SetEnabled(old->IsEnabled());
  loose.Destroy(old);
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
  liveChained = liveLoose = 0;
  inPlay.ForEachBelow(static_cast<std::uint32_t>(bodies.size()),
                      [&](RigidBody& body) { SyncBody(body, dt, frameSeconds); });
}

void JointWorld::Impl::SyncBody(RigidBody& body, float dt, float frameSeconds) {
  b2Body*& handle = handles[body.id];
  const bool live = Live(body);
  if (!body.Object().ActiveInHierarchy()) inPlay.Remove(body.id);  // back when shown (OnActiveChanged)
  if (!handle && !live) return;
  if (!handle) handle = Make(body);
  const bool wasLive = handle->IsEnabled();
  if (wasLive != live) handle->SetEnabled(live);
  if (!live) return;
  ++(loose.Holds(*handle) ? liveLoose : liveChained);
  TakeGameChanges(*handle, body, wasLive);
  if (body.kinematic) Follow(*handle, body.Object(), dt, frameSeconds);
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
    // A hidden hinge is passed over before its body is looked up: most are hidden most of the time.
    const bool wanted = Live(hinge) && hinge.connectedBody && hinge.Object().Get<RigidBody>();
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
  inPlay.ForEachBelow(static_cast<std::uint32_t>(bodies.size()), [this](RigidBody& body) {
    const b2Body* handle = handles[body.id];
    if (body.kinematic || !handle || !handle->IsEnabled()) return;
    SceneObject& o = body.Object();
    const b2Vec2 p = handle->GetPosition();
    o.SetPosition({p.x, p.y, o.Position().z});
    o.SetRotation(handle->GetAngle() * kDegrees);
    const b2Vec2 v = handle->GetLinearVelocity();
    body.velocity = {v.x, v.y};
    body.angularVelocity = handle->GetAngularVelocity() * kDegrees;
  });
}

// A slow swing must not be frozen off the vertical by Box2D's sleeping.
JointWorld::JointWorld() : impl(std::make_unique<Impl>()) { impl->world.SetAllowSleeping(false); }
JointWorld::~JointWorld() = default;

void JointWorld::Add(RigidBody& body) {
  body.id = static_cast<std::uint32_t>(impl->bodies.size());
  impl->bodies.push_back(&body);
  impl->handles.push_back(nullptr);
  impl->spares.push_back(impl->loose.MakeSpare());
  impl->inPlay.Reserve(impl->bodies.size());
  if (body.Object().ActiveInHierarchy()) impl->inPlay.Insert(body.id, &body);
}

void JointWorld::OnActiveChanged(RigidBody& body) {
  if (body.Object().ActiveInHierarchy()) impl->inPlay.Insert(body.id, &body);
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
  for (int i = 0; impl->liveChained > 0 && i < kSubSteps; ++i)
    impl->world.Step(h, kVelocityIterations, kPositionIterations);
  if (impl->liveLoose > 0) impl->loose.Step(dt);
  impl->WriteBack();
}

}  // namespace updraft
