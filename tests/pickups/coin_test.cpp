/*
 * Checks the two stages of picking up a coin: a touch marks it collected and hands it to the
 * camera, and only on reaching its arrival point does it count, return to the pool and go back to
 * its usual parent. The tests lay pooled coins on or near the character and step frames until
 * these changes show.
 */
#include "pickups/coin.hpp"

#include <gtest/gtest.h>

#include "game_flow/gameplay_menu_manager.hpp"
#include "hazards/hazard_world.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line.hpp"

namespace updraft {
namespace {

class CoinPickup : public HazardWorld {
 protected:
  int RunCoins() { return world.GetScene().Find<GameplayMenuManager>()->currentCoins; }
  SceneObject& CameraObject() { return world.GetScene().mainCamera->Object(); }
};

TEST_F(CoinPickup, CountsOnArrivalNotOnTouch) {
  StartRun();
  SceneObject& coin = Lay(Spawn().coinsPool, PlayerAt());
  Coin& c = *coin.Get<Coin>();
  world.Frames(3);
  ASSERT_TRUE(c.collected);
  EXPECT_EQ(coin.Parent(), &CameraObject());
  EXPECT_EQ(RunCoins(), 0);
  // Limited to 120 frames, so a coin that never arrives fails the checks below instead of hanging
  // the test.
  for (int i = 0; i < 120 && !Spawn().coinsPool.Contains(coin); ++i) world.Frames(1);
  EXPECT_EQ(RunCoins(), 1);
  EXPECT_TRUE(Spawn().coinsPool.Contains(coin));
  EXPECT_EQ(coin.Parent(), Spawn().coinsParent);
}

// Counted when both thresholds are met, not before.
TEST_F(CoinPickup, ArrivesOnlyPastBothThresholds) {
  StartRun();
  SceneObject& coin = Lay(Spawn().coinsPool, PlayerAt());
  Coin& c = *coin.Get<Coin>();
  world.Frames(3);
  ASSERT_TRUE(c.collected);
  while (!Spawn().coinsPool.Contains(coin)) {
    const Vec3 camera = CameraObject().Position();
    const Vec3 p = coin.Position();
    // Measured from the camera, which is the coin's parent by now. x has to fall to its limit
    // while y rises to its own.
    const bool arrived = p.x <= camera.x + Coin::kArrived.x && p.y >= camera.y + Coin::kArrived.y;
    // Checked before leaving the loop, so even a coin already past both limits is not counted yet;
    // the next frame does that.
    EXPECT_EQ(RunCoins(), 0) << "counted before arriving at " << p.x << ", " << p.y;
    if (arrived) break;
    world.Frames(1);
  }
  world.Frames(1);
  EXPECT_EQ(RunCoins(), 1);
}

// StartRun is left out, so the game is not playing when the coin is touched.
TEST_F(CoinPickup, TouchedAfterTheRunEndedStillArrives) {
  SceneObject& coin = Lay(Spawn().coinsPool, PlayerAt());
  world.Step(1.0f);
  EXPECT_FALSE(GameManager::playing);
  EXPECT_TRUE(Spawn().coinsPool.Contains(coin));
  EXPECT_EQ(RunCoins(), 1);
}

TEST_F(CoinPickup, TouchedTwiceCountsOnce) {
  StartRun();
  SceneObject& coin = Lay(Spawn().coinsPool, PlayerAt());
  Coin& c = *coin.Get<Coin>();
  world.Frames(3);
  ASSERT_TRUE(c.collected);
  // A second touch while the coin is on its way must not start or count another pickup.
  c.OnTriggerEnter(*Player().Object().Get<Collider>());
  world.Step(1.0f);
  EXPECT_EQ(RunCoins(), 1);
}

TEST_F(CoinPickup, CoinFromThePoolStartsFresh) {
  StartRun();
  SceneObject& coin = Lay(Spawn().coinsPool, PlayerAt() + Vec3{1.5f, 5, 0});
  Coin& c = *coin.Get<Coin>();
  world.Frames(2);
  c.StartMagnet();
  world.Frames(2);
  ASSERT_TRUE(c.coinMagnet);
  c.MoveBackToPool();
  // The same object is laid again, so a flag, line or animation left from the pull would show.
  LayAgain(Spawn().coinsPool, coin, PlayerAt() + Vec3{1.5f, 6, 0});
  EXPECT_FALSE(c.collected);
  EXPECT_FALSE(c.coinMagnet);
  EXPECT_FALSE(c.once);
  EXPECT_FALSE(coin.Get<Line>()->enabled);
  EXPECT_TRUE(c.anim->IsInState("coinAnim"));
}

}  // namespace
}  // namespace updraft
