#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/physics/world_shape.hpp"

namespace updraft {

class Coin;
class Collider;
class CoursePool;
class Fire;
class Laser;
class SceneObject;
class SpawnSystem;
class Spikes;
class SweepingSaw;

// What the bot sees of the course ahead: the hazards that can still hurt (whole saws, sweeping
// saws, fires, lasers), the coins not yet picked up and the pickups, each with its area in the
// world, and for every sweeping saw where it will be over the coming frames. It reads the same
// objects the spawner lays, from the spawner's pools, and keeps no pointer to a pooled object
// beyond the pools' own lists.
class AutoplayCourse {
 public:
  static constexpr int kMaxHazards = 128;
  static constexpr int kMaxCoins = 64;  // the planner counts coins in a 64-bit mask
  static constexpr int kMaxPickups = 8;
  static constexpr int kMaxSweepers = 32;
  static constexpr int kMaxFrames = 128;

  // One thing on the course. `sweeper` is the index of a sweeping saw's track, or -1 when it
  // stands still; `bounds` holds everywhere it may be over the frames looked at.
  struct Thing {
    WorldShape shape;
    WorldBounds bounds;
    int sweeper = -1;
  };

  void Attach(SpawnSystem& spawner);
  bool Attached() const { return spawner != nullptr; }
  // Objects of the scene with this tag that stand on the course are kept away from when there is
  // another way (a gate carries the character off its column, through whatever lies on the way).
  void AvoidTagged(std::string_view tag);

  // Looks at everything whose area reaches between `fromY` and `toY` now, and follows each
  // sweeping saw for `frames` frames, each frame moving it `sweepStep` world units along its
  // rail (a third of the run's speed times the frame time).
  void Look(float fromY, float toY, float sweepStep, int frames);

  int HazardCount() const { return hazardCount; }
  const Thing& Hazard(int i) const { return hazards[static_cast<std::size_t>(i)]; }
  // A hazard's area at frame `frame` from now (0 = after the coming frame).
  WorldShape HazardAt(int i, int frame) const;
  int CoinCount() const { return coinCount; }
  const Thing& CoinThing(int i) const { return coins[static_cast<std::size_t>(i)]; }
  int PickupCount() const { return pickupCount; }
  const Thing& Pickup(int i) const { return pickups[static_cast<std::size_t>(i)]; }
  int AvoidedCount() const { return avoidedCount; }
  const Thing& AvoidedThing(int i) const { return avoidedThings[static_cast<std::size_t>(i)]; }
  int Frames() const { return frames; }

 private:
  enum class Kind { Saw, Sweeper, Fire, Laser, Coin, Pickup, Avoided };
  struct Entry {
    Kind kind = Kind::Saw;
    SceneObject* object = nullptr;
    Collider* hurt = nullptr;
    Spikes* spikes = nullptr;
    SweepingSaw* sweeper = nullptr;
    Fire* fire = nullptr;
    Laser* laser = nullptr;
    Coin* coin = nullptr;
  };

  void RefreshIfGrown();
  void Collect();
  void CollectPool(const CoursePool& pool, Kind kind);
  void CollectPickup(SceneObject* pickup);
  bool Harmful(const Entry& e) const;
  bool Reaches(const WorldBounds& b) const { return b.maxY >= fromY && b.minY <= toY; }
  void Add(const Entry& e);
  void AddSweeper(const Entry& e);
  std::size_t MadeCount() const;

  SpawnSystem* spawner = nullptr;
  std::size_t seenMade = 0;
  std::vector<Entry> entries;  // every course object the pools ever made; reserved at attach
  std::vector<Entry> avoided;  // the scene's own objects kept away from

  float fromY = 0;
  float toY = 0;
  float sweepStep = 0;
  int frames = 0;
  std::array<Thing, kMaxHazards> hazards{};
  int hazardCount = 0;
  std::array<Thing, kMaxCoins> coins{};
  int coinCount = 0;
  std::array<Thing, kMaxPickups> pickups{};
  int pickupCount = 0;
  std::array<Thing, kMaxPickups> avoidedThings{};
  int avoidedCount = 0;
  std::array<std::array<Vec2, kMaxFrames>, kMaxSweepers> tracks{};
  std::array<float, kMaxSweepers> trackRadius{};
  int sweeperCount = 0;
};

}  // namespace updraft
