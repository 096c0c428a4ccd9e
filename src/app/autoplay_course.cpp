/*
 * Keeps a list of the spawner's pooled objects and pickups, and turns it on each look into small
 * fixed arrays of what lies in a vertical band. Attach comes first, since it supplies the spawner
 * that tagging and looking depend on. Look then refreshes the list if the pools have grown, drops
 * what is not live or no longer matters, and sorts the rest by kind. Moving saws also get a
 * predicted position per frame, which HazardAt reads back until the next look overwrites it.
 */
#include "app/autoplay_course.hpp"

#include <algorithm>

#include "course/spawn_system.hpp"
#include "hazards/fire.hpp"
#include "hazards/laser.hpp"
#include "hazards/spikes.hpp"
#include "hazards/sweeping_saw.hpp"
#include "pickups/coin.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"

namespace updraft {
namespace {

// Room for the usual number of entries, so that a later Collect can refill the list without
// allocating.
constexpr std::size_t kEntriesReserved = 1024;

WorldBounds Union(WorldBounds a, WorldBounds b) {
  return {std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::min(a.minY, b.minY), std::max(a.maxY, b.maxY)};
}

}  // namespace

void AutoplayCourse::Attach(SpawnSystem& s) {
  spawner = &s;
  entries.reserve(kEntriesReserved);
  Collect();
}

// Scans the scene once, so objects tagged later are not noticed. Collect leaves this list alone,
// and a second call with the same tag would enter its objects twice.
void AutoplayCourse::AvoidTagged(std::string_view tag) {
  if (!spawner) return;
  for (const auto& object : spawner->Object().GetScene().Objects()) {
    if (object->tag != tag) continue;
    Entry e;
    e.kind = Kind::Avoided;
    e.object = object.get();
    e.hurt = object->Get<Collider>();
    if (e.hurt) avoided.push_back(e);
  }
}

// Has to sum the same pools that Collect walks: growth in a pool left out here would not trigger a
// refresh.
std::size_t AutoplayCourse::MadeCount() const {
  return spawner->coinsPool.Made() + spawner->sawsPool.Made() + spawner->firesPool.Made() +
         spawner->laserRotatedPool.Made() + spawner->movingSawsPool.Made() + spawner->movingSawSidesPool.Made();
}

// Pools only ever grow: a new count means new objects to know about.
void AutoplayCourse::RefreshIfGrown() {
  if (MadeCount() != seenMade) Collect();
}

void AutoplayCourse::Collect() {
  entries.clear();
  CollectPool(spawner->coinsPool, Kind::Coin);
  CollectPool(spawner->sawsPool, Kind::Saw);
  CollectPool(spawner->firesPool, Kind::Fire);
  CollectPool(spawner->laserRotatedPool, Kind::Laser);
  CollectPool(spawner->movingSawsPool, Kind::Sweeper);
  CollectPool(spawner->movingSawSidesPool, Kind::Sweeper);
  for (SceneObject* pickup : {spawner->boost, spawner->coinBomb, spawner->magnet, spawner->portalPurple})
    CollectPickup(pickup);
  seenMade = MadeCount();
}

void AutoplayCourse::CollectPool(const CoursePool& pool, Kind kind) {
  for (SceneObject* object : pool.All()) {
    Entry e;
    e.kind = kind;
    e.object = object;
    if (kind == Kind::Sweeper) {
      // The group carries the rail that the border sees; the saw child is what hurts.
      e.sweeper = object->GetInChildren<SweepingSaw>();
      // Harmful and AddSweeper use the saw without a null check and rely on this skip.
      if (!e.sweeper) continue;
      e.hurt = e.sweeper->Object().Get<Collider>();
    } else {
      e.hurt = object->Get<Collider>();
      e.spikes = object->Get<Spikes>();
      e.fire = object->Get<Fire>();
      e.laser = object->Get<Laser>();
      e.coin = object->Get<Coin>();
    }
    if (e.hurt) entries.push_back(e);
  }
}

void AutoplayCourse::CollectPickup(SceneObject* pickup) {
  if (!pickup) return;
  Entry e;
  e.kind = Kind::Pickup;
  e.object = pickup;
  e.hurt = pickup->Get<Collider>();
  if (e.hurt) entries.push_back(e);
}

// Broken hazards never hurt again, and a coin on its way to the counter is already won.
bool AutoplayCourse::Harmful(const Entry& e) const {
  // An object without its kind's component has no state to ask, so it counts as still in play.
  switch (e.kind) {
    case Kind::Saw: return !e.spikes || !e.spikes->breakIt;
    case Kind::Sweeper: return !e.sweeper->breakIt;
    case Kind::Fire: return !e.fire || !e.fire->breakIt;
    case Kind::Laser: return !e.laser || !e.laser->breakIt;
    case Kind::Coin: return !e.coin || !e.coin->collected;
    case Kind::Pickup:
    case Kind::Avoided: return true;
  }
  return false;
}

void AutoplayCourse::Look(float from, float to, float step, int frameCount) {
  // Reset before the spawner check, so that an unattached course reads as empty.
  hazardCount = coinCount = pickupCount = avoidedCount = sweeperCount = 0;
  if (!spawner) return;
  RefreshIfGrown();
  fromY = from;
  toY = to;
  sweepStep = step;
  // The upper limit keeps the track writes inside their arrays, and the lower one gives HazardAt
  // at least one frame to read.
  frames = std::clamp(frameCount, 1, kMaxFrames);
  for (const Entry& e : entries) {
    if (!e.hurt->IsLive() || !Harmful(e)) continue;
    e.kind == Kind::Sweeper ? AddSweeper(e) : Add(e);
  }
  for (const Entry& e : avoided)
    if (e.hurt->IsLive()) Add(e);
}

// Once an array is full, further things are dropped in list order, not by distance.
void AutoplayCourse::Add(const Entry& e) {
  Thing t;
  t.shape = e.hurt->Shape();
  t.bounds = t.shape.Bounds();
  if (!Reaches(t.bounds)) return;
  if (e.kind == Kind::Coin) {
    if (coinCount < kMaxCoins) coins[static_cast<std::size_t>(coinCount++)] = t;
  } else if (e.kind == Kind::Pickup) {
    if (pickupCount < kMaxPickups) pickups[static_cast<std::size_t>(pickupCount++)] = t;
  } else if (e.kind == Kind::Avoided) {
    if (avoidedCount < kMaxPickups) avoidedThings[static_cast<std::size_t>(avoidedCount++)] = t;
  } else if (hazardCount < kMaxHazards) {
    hazards[static_cast<std::size_t>(hazardCount++)] = t;
  }
}

// Follows the saw along its group's x axis the way it moves: a fixed step a frame, turning
// back at either end of the rail.
void AutoplayCourse::AddSweeper(const Entry& e) {
  if (sweeperCount >= kMaxSweepers || hazardCount >= kMaxHazards) return;
  const SweepingSaw& saw = *e.sweeper;
  const SceneObject& group = saw.theParent ? *saw.theParent : saw.Object();
  const WorldShape now = e.hurt->Shape();
  const Vec3 local = group.InverseTransformPoint({now.centre.x, now.centre.y, 0});
  // Two points one local unit apart give the rail's direction and scale in the world. If a unit
  // measures 2 in the world, a step of 0.1 becomes 0.05 along the rail. The floor on the length
  // avoids a division by zero.
  const Vec3 origin = group.TransformPoint({0, local.y, 0});
  const Vec3 unit = group.TransformPoint({1, local.y, 0}) - origin;
  const float unitLength = std::max(unit.XY().Length(), 1e-4f);
  const float localStep = sweepStep / unitLength;
  float along = local.x;
  float direction = saw.moveRight ? 1.0f : -1.0f;
  // The slot is only claimed at the end, so a saw that turns out not to reach the band leaves it
  // to the next one.
  std::array<Vec2, kMaxFrames>& track = tracks[static_cast<std::size_t>(sweeperCount)];
  WorldBounds bounds = now.Bounds();
  for (int k = 0; k < frames; ++k) {
    along += direction * localStep;
    // Overshoot is cut off, not reflected: a saw 0.03 from the end with a step of 0.05 stops
    // exactly at the end and moves back on the next frame.
    if (along >= SweepingSaw::kReach) {
      along = SweepingSaw::kReach;
      direction = -1;
    } else if (along <= -SweepingSaw::kReach) {
      along = -SweepingSaw::kReach;
      direction = 1;
    }
    const Vec2 at = origin.XY() + unit.XY() * along;
    track[static_cast<std::size_t>(k)] = at;
    // The bounds cover the present place and each predicted one, so a saw that only later enters
    // the band is kept.
    bounds = Union(bounds, WorldShape::Circle(at, now.radius).Bounds());
  }
  if (!Reaches(bounds)) return;
  trackRadius[static_cast<std::size_t>(sweeperCount)] = now.radius;
  Thing t;
  t.shape = now;
  t.bounds = bounds;
  t.sweeper = sweeperCount++;
  hazards[static_cast<std::size_t>(hazardCount++)] = t;
}

WorldShape AutoplayCourse::HazardAt(int i, int frame) const {
  const Thing& t = Hazard(i);
  if (t.sweeper < 0) return t.shape;
  const auto s = static_cast<std::size_t>(t.sweeper);
  // Frames past the prediction hold its last place: with 60 frames, asking for 75 gives the entry
  // at 59.
  const auto k = static_cast<std::size_t>(std::clamp(frame, 0, frames - 1));
  return WorldShape::Circle(tracks[s][k], trackRadius[s]);
}

}  // namespace updraft
