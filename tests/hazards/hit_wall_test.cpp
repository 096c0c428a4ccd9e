#include <gtest/gtest.h>

#include "hazards/hazard_world.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/key.hpp"
#include "platform/physics/collider.hpp"

namespace updraft {
namespace {

class SideWalls : public HazardWorld {
 protected:
  void SetUp() override {
    HazardWorld::SetUp();
    wall = world.Object("wallRight")->Get<Collider>();
  }
  // The character held at x, as if it were heading there.
  void HoldAt(float x) {
    PlayerController& player = Player();
    player.placex = x;
    player.xPosition = x;
    player.moveSpeed = 0;
    const Vec3 p = player.Object().Position();
    player.Object().SetPosition({x, p.y, p.z});
  }
  bool WipeShowsWallHit() { return Gm().pass->IsInState("hitWall"); }

  Collider* wall = nullptr;
};

TEST_F(SideWalls, OuterColumnDoesNotReachTheWall) {
  StartRun();
  HoldAt(1.5f);
  world.Step(0.2f);
  EXPECT_TRUE(wall->enabled);
  EXPECT_FALSE(WipeShowsWallHit());
}

TEST_F(SideWalls, TouchDuringARunStartsAWallHitAndLooksAwayBriefly) {
  StartRun();
  HoldAt(2.2f);
  world.Frames(3);
  EXPECT_FALSE(wall->enabled);
  EXPECT_TRUE(WipeShowsWallHit());
  HoldAt(1.5f);
  world.Step(0.1f);
  EXPECT_TRUE(wall->enabled);
}

TEST_F(SideWalls, TwoTouchesCloseTogetherGiveOneHit) {
  StartRun();
  HoldAt(2.2f);
  for (int i = 0; i < 4 && wall->enabled; ++i) world.Frames(1);
  ASSERT_FALSE(wall->enabled);
  HoldAt(1.5f);
  world.Step(0.02f);
  HoldAt(2.2f);
  world.Step(0.03f);
  // One wipe since the first touch: a second hit would have started it again.
  EXPECT_GE(Gm().pass->StateTime(), 0.045f);
}

// The wall stands far enough out that the character is back out of it before the wall listens
// again: one push is one hit, and the run goes on.
TEST_F(SideWalls, PushFromTheOuterColumnIsOneHit) {
  StartRun();
  HoldAt(1.5f);
  world.Frames(1);
  world.Key(Key::Right);
  int hits = 0;
  bool listening = wall->enabled;
  for (int i = 0; i < 60; ++i) {
    world.Frames(1);
    if (listening && !wall->enabled) ++hits;
    listening = wall->enabled;
  }
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(GameManager::playing);
}

TEST_F(SideWalls, TouchOutsideARunDoesNothing) {
  HoldAt(2.2f);
  world.Step(0.1f);
  EXPECT_TRUE(wall->enabled);
  EXPECT_FALSE(WipeShowsWallHit());
}

}  // namespace
}  // namespace updraft
