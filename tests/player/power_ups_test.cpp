#include <gtest/gtest.h>

#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "player/player_controller.hpp"
#include "player/player_world.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// A run with two stored shields and one of them up.
class ShieldUp : public testing::Test {
 protected:
  void SetUp() override {
    world.Prefs().SetInt("Shields", 2);
    StartEmptyRun(world);
    world.Key(Key::Space);
    ASSERT_TRUE(player().isShield);
  }
  PlayerController& player() { return world.Player(); }
  GameManager& gm() { return world.Gm(); }

  World world;
};

TEST_F(ShieldUp, ProtectsForTenSecondsThenCoolsForFive) {
  EXPECT_FALSE(gm().pauseBtn->ActiveSelf());
  world.Step(8.0f);
  EXPECT_EQ(player().Shield->CurrentState(), "shield");  // blinking: it ends soon
  world.Step(1.9f);
  EXPECT_TRUE(GameManager::PlayerProtectedFromShield);
  world.Step(0.2f);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
  EXPECT_FALSE(player().ShieldShowing());
  EXPECT_TRUE(player().shieldBreak->ActiveSelf());
  world.Key(Key::Space);  // still cooling: no new shield
  EXPECT_EQ(gm().shields, 1);
  world.Step(4.7f);
  EXPECT_TRUE(player().isShield);
  EXPECT_FALSE(player().shieldBreak->ActiveSelf());
  world.Step(0.3f);
  EXPECT_FALSE(player().isShield);
  EXPECT_TRUE(gm().pauseBtn->ActiveSelf());
}

TEST_F(ShieldUp, AHitEndsProtectionAfterThreeHundredths) {
  gm().BreakTheShield();
  EXPECT_TRUE(GameManager::PlayerProtectedFromShield);
  EXPECT_FALSE(player().ShieldShowing());
  EXPECT_TRUE(player().shieldBreak->ActiveSelf());
  world.Frames(2);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
  EXPECT_TRUE(player().isShield);  // cooling
  world.Step(1.0f);
  EXPECT_FALSE(player().shieldBreak->ActiveSelf());
  world.Step(4.1f);
  EXPECT_FALSE(player().isShield);
  world.Step(6.0f);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);  // the broken shield's timer is gone
}

TEST_F(ShieldUp, IsGivenBackWithItsEffect) {
  player().CheckIfShildedAndGiveShieldBack();
  EXPECT_EQ(gm().shields, 2);
  EXPECT_EQ(world.Prefs().GetInt("Shields"), 2);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
  EXPECT_FALSE(player().ShieldShowing());
  EXPECT_TRUE(player().shieldPlus1->ActiveSelf());
  EXPECT_TRUE(player().isShield);
  world.Step(2.1f);
  EXPECT_FALSE(player().shieldPlus1->ActiveSelf());
  EXPECT_FALSE(player().isShield);
  world.Step(9.0f);
  EXPECT_FALSE(player().shieldBreak->ActiveSelf());  // the refunded shield never ran out
}

TEST_F(ShieldUp, ACoolingShieldIsNotGivenBack) {
  gm().BreakTheShield();
  world.Step(0.5f);
  player().CheckIfShildedAndGiveShieldBack();
  EXPECT_EQ(gm().shields, 1);
  EXPECT_FALSE(player().isShield);
  EXPECT_FALSE(player().shieldPlus1->ActiveSelf());
}

TEST_F(ShieldUp, DeathTakesTheShieldDown) {
  world.Step(0.5f);
  GameManager::PlayerProtectedFromShield = false;  // as if just spent, so the bump kills
  player().HitWall();
  world.Step(1.0f);
  player().HitWall();
  world.Frames(3);
  ASSERT_FALSE(GameManager::playing);
  EXPECT_FALSE(player().isShield);
  EXPECT_FALSE(player().ShieldShowing());
  EXPECT_FALSE(player().shieldBreak->ActiveSelf());
  EXPECT_FALSE(gm().pauseBtn->ActiveSelf());
  world.Step(12.0f);
  EXPECT_FALSE(gm().pauseBtn->ActiveSelf());  // no shield sequence came back to show it
}

TEST(PowerUpsAtDeath, MagnetAndCoinBombStop) {
  World world;
  StartEmptyRun(world);
  PlayerController& player = world.Player();
  player.magnet->SetActive(true);
  player.magnet2->SetActive(true);
  player.coinBomb = true;
  SpawnSystem& spawner = *world.Gm().spawnSystem;
  spawner.coinsPercent = 50;  // a magnet raises the coin share while it runs
  world.Gm().Dead();
  EXPECT_EQ(spawner.coinsPercent, spawner.saveCoinsPercent);
  EXPECT_FALSE(player.MagnetShowing());
  EXPECT_FALSE(player.magnet2->ActiveSelf());
  EXPECT_FALSE(player.coinBomb);
}

}  // namespace
}  // namespace updraft
