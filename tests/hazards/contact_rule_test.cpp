#include <gtest/gtest.h>

#include <string>

#include "hazards/fire.hpp"
#include "hazards/hazard_world.hpp"
#include "hazards/laser.hpp"
#include "hazards/moving_saw.hpp"
#include "hazards/moving_saw_side.hpp"
#include "hazards/spikes.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/key.hpp"

namespace updraft {
namespace {

// One kind of hazard: how to lay it over the character and how to read whether it broke.
struct HazardKind {
  const char* name;
  SceneObject& (*layOnPlayer)(HazardWorld& fixture);
  bool (*broken)(SceneObject& hazard);
};

// What a touch should do, by the character's state.
struct Protection {
  const char* name;
  bool shield;
  bool protectedFromHarm;
  bool runGoesOn;
  bool hazardBreaks;
};

constexpr Protection kProtections[] = {
    {"Shielded", true, false, true, true},
    {"Boosting", false, true, true, true},
    {"Unprotected", false, false, false, false},
    {"ShieldedWhileBoosting", true, true, true, true},  // the shield is spent all the same
};

SceneObject& LayOver(HazardWorld& f, CoursePool& pool, Vec3 offset = {}) {
  return f.Lay(pool, f.PlayerAt() + offset);
}

// A moving saw's group with its saw right on the character.
SceneObject& LaySawGroup(HazardWorld& f, CoursePool& pool) {
  SceneObject& group = f.Lay(pool, f.PlayerAt());
  group.GetInChildren<SweepingSaw>()->Object().SetPosition(f.PlayerAt());
  return group;
}

const HazardKind kKinds[] = {
    {"Saw", [](HazardWorld& f) -> SceneObject& { return LayOver(f, f.Spawn().sawsPool); },
     [](SceneObject& o) { return o.Get<Spikes>()->breakIt; }},
    // The flame stands on its foot: lay it so that the flame covers the character.
    {"Fire",
     [](HazardWorld& f) -> SceneObject& {
       return LayOver(f, f.Spawn().firesPool, {0, -0.55f, 0});
     },
     [](SceneObject& o) { return o.Get<Fire>()->breakIt; }},
    {"Laser", [](HazardWorld& f) -> SceneObject& { return LayOver(f, f.Spawn().laserRotatedPool); },
     [](SceneObject& o) { return o.Get<Laser>()->breakIt; }},
    {"MovingSaw", [](HazardWorld& f) -> SceneObject& { return LaySawGroup(f, f.Spawn().movingSawsPool); },
     [](SceneObject& o) { return o.GetInChildren<MovingSaw>()->breakIt; }},
    {"MovingSawSide", [](HazardWorld& f) -> SceneObject& { return LaySawGroup(f, f.Spawn().movingSawSidesPool); },
     [](SceneObject& o) { return o.GetInChildren<MovingSawSide>()->breakIt; }},
};

class ContactRule : public HazardWorld, public testing::WithParamInterface<std::tuple<HazardKind, Protection>> {};

TEST_P(ContactRule, ShieldThenProtectionThenDeath) {
  const auto& [kind, protection] = GetParam();
  StartRun();
  GameManager::PlayerProtectedFromShield = protection.shield;
  GameManager::PlayerProtected = protection.protectedFromHarm;
  SceneObject& hazard = kind.layOnPlayer(*this);
  world.Step(0.1f);
  EXPECT_EQ(GameManager::playing, protection.runGoesOn);
  EXPECT_EQ(kind.broken(hazard), protection.hazardBreaks);
  // A spent shield is broken on the character, not just skipped.
  EXPECT_EQ(Player().breakShield, protection.shield);
}

INSTANTIATE_TEST_SUITE_P(Hazards, ContactRule,
                         testing::Combine(testing::ValuesIn(kKinds), testing::ValuesIn(kProtections)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

class CarryContact : public HazardWorld, public testing::WithParamInterface<HazardKind> {};

// A gate carries the character behind the course: what it passes on the way is not touched.
TEST_P(CarryContact, ACarriedCharacterPassesUnharmed) {
  const HazardKind& kind = GetParam();
  StartRun();
  SceneObject& hazard = kind.layOnPlayer(*this);
  // The carry starts on the hazard and ends a unit above it (a gate leads two above itself).
  Gm().TeleportPlayer(PlayerAt() - Vec3{0, 1, 0});
  ASSERT_TRUE(Player().isTeleporting);
  world.Step(0.1f);
  EXPECT_TRUE(GameManager::playing);
  EXPECT_FALSE(kind.broken(hazard));
}

INSTANTIATE_TEST_SUITE_P(Hazards, CarryContact, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

class HazardTouch : public HazardWorld {};

// Broken by a boost, then touched again once the boost is over.
TEST_F(HazardTouch, BrokenSawNeverHurtsAgain) {
  StartRun();
  GameManager::PlayerProtected = true;
  SceneObject& saw = Lay(Spawn().sawsPool, PlayerAt());
  world.Step(0.05f);
  ASSERT_TRUE(saw.Get<Spikes>()->breakIt);
  GameManager::PlayerProtected = false;
  saw.SetPosition(PlayerAt() + Vec3{0, 3, 0});
  world.Step(0.05f);
  saw.SetPosition(PlayerAt());
  world.Step(0.05f);
  EXPECT_TRUE(GameManager::playing);
}

TEST_F(HazardTouch, BrokenLaserStaysInPlaceShowingItsEnd) {
  StartRun();
  SceneObject& laser = Lay(Spawn().laserRotatedPool, PlayerAt());
  GameManager::PlayerProtected = true;
  world.Step(0.1f);
  GameManager::PlayerProtected = false;
  world.Step(0.5f);
  EXPECT_TRUE(GameManager::playing);
  EXPECT_TRUE(InPlay(Spawn().laserRotatedPool, laser));
  EXPECT_TRUE(laser.GetInChildren<Animator>()->IsInState("laserEnd"));
}

TEST_F(HazardTouch, NothingHappensOutsideARun) {
  SceneObject& saw = Lay(Spawn().sawsPool, PlayerAt());
  world.Step(0.1f);
  EXPECT_FALSE(saw.Get<Spikes>()->breakIt);
  EXPECT_FALSE(Player().AnimBool("die1"));
}

TEST_F(HazardTouch, OnlyTheCharacterCounts) {
  StartRun();
  SceneObject& saw = Lay(Spawn().sawsPool, PlayerAt() + Vec3{0, 4, 0});
  Lay(Spawn().coinsPool, saw.Position());
  world.Step(0.1f);
  EXPECT_TRUE(GameManager::playing);
  EXPECT_FALSE(saw.Get<Spikes>()->breakIt);
}

// The J key breaks everything on screen, but only where development keys are switched on.
TEST_F(HazardTouch, BreakKeyNeedsDevelopmentKeys) {
  SceneObject& saw = Lay(Spawn().sawsPool, {0, 3, 0});
  SceneObject& fire = Lay(Spawn().firesPool, {2.13f, 4, 0});
  SceneObject& laser = Lay(Spawn().laserRotatedPool, {0.9f, 5, 0});
  SceneObject& group = Lay(Spawn().movingSawsPool, {0, 6, 0});
  world.Key(Key::J);
  EXPECT_FALSE(saw.Get<Spikes>()->breakIt);
  EXPECT_FALSE(fire.Get<Fire>()->breakIt);

  GameManager::developmentKeys = true;
  world.Key(Key::J);
  EXPECT_TRUE(saw.Get<Spikes>()->breakIt);
  EXPECT_TRUE(fire.Get<Fire>()->breakIt);
  EXPECT_TRUE(laser.Get<Laser>()->breakIt);
  EXPECT_TRUE(group.GetInChildren<MovingSaw>()->breakIt);
}

}  // namespace
}  // namespace updraft
