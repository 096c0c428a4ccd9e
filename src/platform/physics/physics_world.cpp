#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>

#include "platform/core/behaviour.hpp"
#include "platform/core/live_list.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/long_collider_pairs.hpp"
#include "platform/physics/world_shape.hpp"

namespace updraft {
namespace {

using sweep::First;
using sweep::kOutOfPlay;
using sweep::MakePair;
using sweep::PairId;
using sweep::Proxy;
using sweep::Second;

// Bounds are widened a hair so rounding in them never hides a pair the exact test would find.
constexpr float kBoundsMargin = 1e-4f;

constexpr float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

// A switch of sweep axis costs one full re-sort, so only a clearly longer spread earns it.
constexpr float kAxisSwitchRatio = 1.5f;

// What a collider's measure was worked out from, besides its object's transform. While all of it
// holds, its shape and bounds do too: much of the course stands still, and working them out
// again costs a walk up the transforms.
struct MeasureInputs {
  std::uint32_t transform = 0;  // the object's transform version
  bool known = false;
  bool sweepOnY = true;
  ColliderShape shape = ColliderShape::Box;
  Vec2 size;
  float radius = 0;
  Vec2 offset;
};

// Bit for bit, so that a -0 for a 0 is seen as the change it may be.
bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool SameBits(Vec2 a, Vec2 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

MeasureInputs InputsOf(const Collider& c, bool sweepOnY) {
  return {c.Object().TransformVersion(), true, sweepOnY, c.shape, c.size, c.radius, c.offset};
}

// The transform first: when something moves, that is what changed.
bool Unchanged(const MeasureInputs& was, const Collider& c, bool sweepOnY) {
  return was.transform == c.Object().TransformVersion() && was.known && was.sweepOnY == sweepOnY &&
         was.shape == c.shape && SameBits(was.size, c.size) && SameBits(was.radius, c.radius) &&
         SameBits(was.offset, c.offset);
}

void Widen(WorldBounds& spread, Vec2 centre) {
  spread = {std::min(spread.minX, centre.x), std::max(spread.maxX, centre.x), std::min(spread.minY, centre.y),
            std::max(spread.maxY, centre.y)};
}

struct JointState {
  const Body* connected = nullptr;  // the body the length was measured to
  float length = 0;
};

Vec2 AnchorOnObject(const HingeJoint& joint) {
  return joint.Object().TransformPoint({joint.anchor.x, joint.anchor.y, 0}).XY();
}

Vec2 AnchorOnConnected(const HingeJoint& joint) {
  const Vec2 a = joint.connectedAnchor;
  return joint.connectedBody->Object().TransformPoint({a.x, a.y, 0}).XY();
}

// Shifts an object in world space; most moving things sit at the root, where that is local.
void MoveBy(SceneObject& o, Vec2 delta) {
  const Vec3 p = o.Parent() ? o.Position() : o.LocalPosition();
  const Vec3 moved{p.x + delta.x, p.y + delta.y, p.z};
  if (o.Parent())
    o.SetPosition(moved);
  else
    o.SetLocalPosition(moved);
}

enum class TriggerCall { Enter, Leave };

// Every live behaviour on the collider's object hears about `other`. Indexed and re-checked
// call by call: a hook may add components or switch objects off.
void Report(Collider& self, Collider& other, TriggerCall call) {
  SceneObject& object = self.Object();
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    Behaviour* b = object.Components()[i]->AsBehaviour();
    if (!b || !b->enabled || !object.ActiveInHierarchy()) continue;
    if (call == TriggerCall::Enter)
      b->OnTriggerEnter(other);
    else
      b->OnTriggerLeave(other);
  }
}

}  // namespace

struct PhysicsWorld::Impl {
  Impl() {
    colliders.reserve(1024);
    proxies.reserve(1024);
    inPlay.reserve(1024);
    shapes.reserve(1024);
    pairs.reserve(1024);
    lastPairs.reserve(1024);
    entered.reserve(256);
    left.reserve(256);
  }

  void MeasureNewJoints();
  void MoveBodies(float dt);
  void HoldJoints();
  void FindPairs();
  void MeasureColliders(WorldBounds& spread);
  Proxy Measure(const Collider& c, WorldBounds& spread);
  void Remeasure(const Collider& c, Proxy& p, WorldBounds& spread);
  void SortProxies();
  void Sweep();
  void ChooseAxis(const WorldBounds& spread);
  void ComparePairs();
  bool IsLong(const Proxy& p) const { return p.hi - p.lo > longSpan; }
  void ReportPairs(const std::vector<PairId>& changed, TriggerCall call);

  std::vector<Collider*> colliders;  // in the order added; the index is the collider's id
  LiveList<Collider> liveColliders;  // those on active objects
  std::vector<Body*> bodies;
  LiveList<Body> liveBodies;
  std::vector<HingeJoint*> joints;
  std::vector<JointState> jointStates;  // beside `joints`

  // The colliders in play, kept sorted along the sweep axis from step to step: a step measures
  // only these, and the few that come into play.
  std::vector<Proxy> proxies;
  std::vector<char> inPlay;        // by collider id: has a proxy
  std::vector<WorldShape> shapes;  // by collider id: this step's for those in play, else older
  std::vector<MeasureInputs> measuredFrom;  // by collider id: what `shapes` was worked out from
  std::vector<PairId> pairs;       // this step's overlaps, sorted
  std::vector<PairId> lastPairs;   // the previous step's, sorted
  std::vector<PairId> entered;
  std::vector<PairId> left;
  LongColliderPairs longs;
  float longSpan = kOutOfPlay;  // along the sweep: longer ones are paired outside it
  bool sweepOnY = true;  // the game is a tall column
  bool stepping = false;
};

void PhysicsWorld::Impl::MoveBodies(float dt) {
  liveBodies.ForEachBelow(static_cast<std::uint32_t>(bodies.size()), [dt](Body& b) {
    if (b.kinematic || !b.enabled) return;
    b.velocity.y += Body::kGravity * b.gravityScale * dt;
    SceneObject& o = b.Object();
    MoveBy(o, b.velocity * dt);
    if (b.angularVelocity != 0) o.SetLocalRotation(o.LocalRotation() + b.angularVelocity * dt);
  });
}

// A joint hung on a new body keeps the distance it had when it was hung, before this step moves
// anything.
void PhysicsWorld::Impl::MeasureNewJoints() {
  for (std::size_t i = 0; i < joints.size(); ++i) {
    const HingeJoint& joint = *joints[i];
    JointState& state = jointStates[i];
    if (state.connected == joint.connectedBody) continue;
    state.connected = joint.connectedBody;
    if (!state.connected) continue;
    state.length = (AnchorOnObject(joint) - AnchorOnConnected(joint)).Length();
  }
}

void PhysicsWorld::Impl::HoldJoints() {
  for (std::size_t i = 0; i < joints.size(); ++i) {
    HingeJoint& joint = *joints[i];
    const Body* connected = joint.connectedBody;
    if (!connected || !joint.IsActiveAndEnabled()) continue;
    SceneObject& o = joint.Object();
    Body* body = o.Get<Body>();
    if (body && body->kinematic) continue;  // the game moves it

    const Vec2 arm = AnchorOnObject(joint) - AnchorOnConnected(joint);
    const float distance = arm.Length();
    if (distance <= 0) continue;  // no direction to push along
    const Vec2 along = arm * (1.0f / distance);
    const Vec2 fix = along * (jointStates[i].length - distance);
    MoveBy(o, fix);
    if (!body) continue;
    // Only the swing survives: drop the motion along the arm, relative to the pivot.
    const Vec2 pivotVelocity = connected->kinematic ? Vec2{} : connected->velocity;
    body->velocity = body->velocity - along * Dot(body->velocity - pivotVelocity, along);
  }
}

// Sweeps along whichever axis the colliders spread out on most (a tall course: y), so few
// neighbours in the sorted order need a closer look.
void PhysicsWorld::Impl::FindPairs() {
  WorldBounds spread{kOutOfPlay, -kOutOfPlay, kOutOfPlay, -kOutOfPlay};
  MeasureColliders(spread);
  SortProxies();
  Sweep();
  std::sort(pairs.begin(), pairs.end());
  longs.Pair(proxies, shapes, entered, left);
  ChooseAxis(spread);
}

// Shapes and bounds of every collider in play, widening `spread` to their centres. Those still
// in play keep their place in the nearly sorted order; those that come into play go at the end
// for the sort to take into place.
void PhysicsWorld::Impl::MeasureColliders(WorldBounds& spread) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    const Collider& c = *colliders[proxies[i].index];
    if (!c.enabled || !c.Object().ActiveInHierarchy()) {
      inPlay[c.id] = 0;
      continue;
    }
    Proxy& p = proxies[kept++];
    p = proxies[i];
    Remeasure(c, p, spread);
  }
  proxies.resize(kept);
  longs.Retain(
      [this, &spread](Proxy& p) {
        const Collider& c = *colliders[p.index];
        if (!c.enabled || !c.Object().ActiveInHierarchy()) {
          inPlay[c.id] = 0;
          return false;
        }
        Remeasure(c, p, spread);
        return true;
      },
      left);
  // Long or short for as long as it stays in play, whatever it does meanwhile.
  liveColliders.ForEachBelow(static_cast<std::uint32_t>(colliders.size()), [this, &spread](Collider& c) {
    if (!c.enabled || inPlay[c.id]) return;
    inPlay[c.id] = 1;
    const Proxy p = Measure(c, spread);
    if (IsLong(p))
      longs.Add(p);
    else
      proxies.push_back(p);
  });
}

// `p` is the collider's proxy of the last step; it is measured again only if it may have changed.
void PhysicsWorld::Impl::Remeasure(const Collider& c, Proxy& p, WorldBounds& spread) {
  if (!Unchanged(measuredFrom[c.id], c, sweepOnY)) {
    p = Measure(c, spread);
    return;
  }
  Widen(spread, shapes[c.id].centre);
}

Proxy PhysicsWorld::Impl::Measure(const Collider& c, WorldBounds& spread) {
  WorldShape& shape = shapes[c.id];
  shape = c.Shape(&shape);
  measuredFrom[c.id] = InputsOf(c, sweepOnY);  // after the shape: working it out refreshed the transform
  const WorldBounds b = shape.Bounds();
  const WorldBounds along = sweepOnY ? WorldBounds{b.minY, b.maxY, b.minX, b.maxX} : b;
  Proxy p;
  p.lo = along.minX - kBoundsMargin;
  p.hi = along.maxX + kBoundsMargin;
  p.crossLo = along.minY - kBoundsMargin;
  p.crossHi = along.maxY + kBoundsMargin;
  p.object = &c.Object();
  p.index = c.id;
  Widen(spread, shape.centre);
  return p;
}

void PhysicsWorld::Impl::Sweep() {
  pairs.clear();
  const Proxy* const end = proxies.data() + proxies.size();
  // Bounds at infinity meet nothing, and sort last.
  for (const Proxy* a = proxies.data(); a != end && a->lo != kOutOfPlay; ++a) {
    // Held in locals: adding a pair could, for all the compiler knows, move the proxies.
    const float hi = a->hi;
    const float crossLo = a->crossLo;
    const float crossHi = a->crossHi;
    const SceneObject* const object = a->object;
    for (const Proxy* b = a + 1; b != end && b->lo <= hi; ++b) {
      // One branch, not three: most candidates fail here and the outcome is hard to guess.
      const bool across = (b->crossHi >= crossLo) & (b->crossLo <= crossHi) & (b->object != object);
      if (across && shapes[a->index].Overlaps(shapes[b->index])) pairs.push_back(MakePair(a->index, b->index));
    }
  }
}

void PhysicsWorld::Impl::SortProxies() {
  // Things move a little each step, so the order is nearly right: insertion sort is linear then.
  for (std::size_t i = 1; i < proxies.size(); ++i) {
    const Proxy moving = proxies[i];
    std::size_t j = i;
    for (; j > 0 && proxies[j - 1].lo > moving.lo; --j) proxies[j] = proxies[j - 1];
    proxies[j] = moving;
  }
}

// Takes effect at the next step: the bounds of this one are already laid along the old axis.
void PhysicsWorld::Impl::ChooseAxis(const WorldBounds& spread) {
  if (spread.minX > spread.maxX) return;  // nothing in play
  const float wide = spread.maxX - spread.minX;
  const float tall = spread.maxY - spread.minY;
  if (sweepOnY && wide > tall * kAxisSwitchRatio) sweepOnY = false;
  if (!sweepOnY && tall > wide * kAxisSwitchRatio) sweepOnY = true;
}

// Both lists are sorted and hold each pair once: one merge, with the common case (an overlap
// that goes on) first.
void PhysicsWorld::Impl::ComparePairs() {
  const PairId* last = lastPairs.data();
  const PairId* const lastEnd = last + lastPairs.size();
  const PairId* now = pairs.data();
  const PairId* const nowEnd = now + pairs.size();
  while (last != lastEnd && now != nowEnd) {
    if (*last == *now) {
      ++last;
      ++now;
    } else if (*last < *now) {
      left.push_back(*last++);
    } else {
      entered.push_back(*now++);
    }
  }
  left.insert(left.end(), last, lastEnd);
  entered.insert(entered.end(), now, nowEnd);
  lastPairs.swap(pairs);
  // With the long colliders' changes, which are few: reported in pair order all the same.
  std::sort(left.begin(), left.end());
  std::sort(entered.begin(), entered.end());
}

void PhysicsWorld::Impl::ReportPairs(const std::vector<PairId>& changed, TriggerCall call) {
  // Index loop over a list no hook can reach; colliders are read afresh for every call since a
  // hook may add more of them.
  for (std::size_t i = 0; i < changed.size(); ++i) {
    Collider* a = colliders[First(changed[i])];
    Collider* b = colliders[Second(changed[i])];
    Report(*a, *b, call);
    Report(*b, *a, call);
  }
}

PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : impl(new Impl) {}

PhysicsWorld::~PhysicsWorld() {
  delete impl;
}

// Room for every collider to be in play at once is made here, as objects are built, so that
// steps during play allocate nothing.
void PhysicsWorld::Add(Collider& collider) {
  assert(impl->colliders.size() < std::numeric_limits<std::uint32_t>::max() && "too many colliders");
  collider.id = static_cast<std::uint32_t>(impl->colliders.size());
  impl->colliders.push_back(&collider);
  const std::size_t count = impl->colliders.size();
  if (impl->proxies.capacity() < count) impl->proxies.reserve(std::max(count, impl->proxies.capacity() * 2));
  impl->inPlay.resize(count, 0);
  impl->shapes.resize(count);
  impl->measuredFrom.resize(count);
  impl->liveColliders.Reserve(count);
  impl->longs.Reserve(count);
  if (collider.Object().ActiveInHierarchy()) impl->liveColliders.Insert(collider.id, &collider);
}

void PhysicsWorld::Add(Body& body) {
  body.id = static_cast<std::uint32_t>(impl->bodies.size());
  impl->bodies.push_back(&body);
  impl->liveBodies.Reserve(impl->bodies.size());
  if (body.Object().ActiveInHierarchy()) impl->liveBodies.Insert(body.id, &body);
}

void PhysicsWorld::OnActiveChanged(Collider& collider) {
  impl->liveColliders.Set(collider.id, &collider, collider.Object().ActiveInHierarchy());
}

void PhysicsWorld::OnActiveChanged(Body& body) {
  impl->liveBodies.Set(body.id, &body, body.Object().ActiveInHierarchy());
}

void PhysicsWorld::Add(HingeJoint& joint) {
  impl->joints.push_back(&joint);
  impl->jointStates.push_back({});
}

void PhysicsWorld::Step(float dt) {
  assert(!impl->stepping && "PhysicsWorld::Step called from inside a trigger hook");
  impl->stepping = true;
  impl->MeasureNewJoints();
  impl->MoveBodies(dt);
  impl->HoldJoints();
  impl->entered.clear();
  impl->left.clear();
  impl->FindPairs();
  impl->ComparePairs();
  // Ended overlaps first, so a hook never sees an enter before the leave it replaces.
  impl->ReportPairs(impl->left, TriggerCall::Leave);
  impl->ReportPairs(impl->entered, TriggerCall::Enter);
  impl->stepping = false;
}

Collider* PhysicsWorld::PointerTarget(Vec2 worldPoint) const {
  Collider* best = nullptr;
  float bestZ = kOutOfPlay;
  // Live colliders in the order added; the cheap questions first, the shape last.
  impl->liveColliders.ForEachBelow(static_cast<std::uint32_t>(impl->colliders.size()), [&](Collider& c) {
    if (!c.enabled) return;
    const auto& components = c.Object().Components();
    const bool handles = std::any_of(components.begin(), components.end(), [](const auto& comp) {
      const Behaviour* b = comp->AsBehaviour();
      return b && b->HandlesPointer() && b->enabled;
    });
    if (!handles) return;
    const float z = c.Object().Position().z;
    if (z > bestZ || !c.Contains(worldPoint)) return;  // on a tie the later one wins
    best = &c;
    bestZ = z;
  });
  return best;
}

std::size_t PhysicsWorld::OverlapCount() const {
  return impl->lastPairs.size() + impl->longs.OverlapCount();
}

void PhysicsWorld::SetLongSpan(float span) {
  impl->longSpan = span > 0 ? span : kOutOfPlay;
}

}  // namespace updraft
