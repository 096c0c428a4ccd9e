/*
 * Checks what a coin bomb pays, how it fires and how it stops. Taking the pickup sets the player's
 * coinBomb state and starts the firing of ten tokens, about a second's worth, whose value depends
 * on the stored level. The pickup hides once the tokens are out, the coins are counted a little
 * later, and the player's state ends last. Death or hiding the pickup must put the bomb back to a
 * full ten.
 */
#include "pickups/coin_bomb.hpp"

#include <gtest/gtest.h>

#include "game_flow/gameplay_menu_manager.hpp"
#include "pickups/coin_bomb_coin.hpp"
#include "platform/render/text_label.hpp"
#include "power_ups/power_up_world.hpp"

namespace updraft {
namespace {

class CoinBombRun : public PowerUpWorld {
 protected:
  // The component sits on the pickup object and is read even after that object has been hidden.
  CoinBomb& Bomb() { return *Spawn().coinBomb->Get<CoinBomb>(); }
  // Counts the coins of the current run, not the banked ones.
  int RunCoins() { return Gm().gameplayMenuManager->currentCoins; }
};

struct Payout {
  int level;
  int coins;
};

class CoinBombPayout : public CoinBombRun, public ::testing::WithParamInterface<Payout> {};

TEST_P(CoinBombPayout, PaysTenPlusFivePerLevel) {
  world.Prefs().SetInt(keys::CoinsBomb, GetParam().level);
  StartRun();
  Take(Spawn().coinBomb);
  EXPECT_TRUE(Player().coinBomb);
  EXPECT_FALSE(Bomb().theSun->ActiveSelf());
  world.Step(1.05f);
  EXPECT_FALSE(Spawn().coinBomb->ActiveSelf()) << "all ten fired";
  // The last tokens are still on their way when the pickup hides, so the total is read only after
  // they have had time to arrive.
  world.Step(2.0f);
  EXPECT_EQ(RunCoins(), GetParam().coins);
}

// Ten tokens pay 10 + 5 per level. At level 1 that is five tokens of 2 and five of 1, making 15;
// at level 3, five of 3 and five of 2, making 25.
INSTANTIATE_TEST_SUITE_P(Levels, CoinBombPayout,
                         ::testing::Values(Payout{0, 10}, Payout{1, 15}, Payout{2, 20}, Payout{3, 25}, Payout{7, 45}));

TEST(CoinBombTokens, WorthByLevelAndHalf) {
  EXPECT_EQ(CoinBomb::TokenValue(0, true), 1);
  EXPECT_EQ(CoinBomb::TokenValue(1, true), 2);
  EXPECT_EQ(CoinBomb::TokenValue(1, false), 1);
  EXPECT_EQ(CoinBomb::TokenValue(3, true), 3);
  EXPECT_EQ(CoinBomb::TokenValue(3, false), 2);
  EXPECT_EQ(CoinBomb::TokenValue(-4, true), 1) << "a damaged profile pays as level 0";
}

TEST_F(CoinBombRun, ATokenWorthOneShowsNoNumber) {
  world.Prefs().SetInt(keys::CoinsBomb, 1);
  StartRun();
  Take(Spawn().coinBomb);
  world.Step(0.12f);
  ASSERT_NE(Bomb().theSpawnCoin, nullptr);
  const TextLabel& first = *Bomb().theSpawnCoin->coinsNumText;
  EXPECT_EQ(first.Text(), "x2");
  world.Step(0.1f);
  // Read through theSpawnCoin again because it has moved on to a later token. At level 1 that one
  // is worth 1, so its text is empty.
  EXPECT_EQ(Bomb().theSpawnCoin->coinsNumText->Text(), "");
}

TEST_F(CoinBombRun, RidesAboveTheCharacterWhileItFires) {
  StartRun();
  Take(Spawn().coinBomb);
  world.Step(0.5f);
  const Vec3 bomb = Spawn().coinBomb->Position();
  const Vec3 player = Player().Object().Position();
  EXPECT_FLOAT_EQ(bomb.x, player.x);
  EXPECT_NEAR(bomb.y, player.y + CoinBomb::kRideAbove, 0.4f) << "it eases after the climbing character";
}

TEST_F(CoinBombRun, TouchedOutsideARunDoesNothing) {
  world.Prefs().SetInt(keys::FirstTimeLaunch, 2);
  world.Gm().NoSpawnCheck = true;
  world.Begin();
  world.Step(1.0f);
  Take(Spawn().coinBomb);
  // Longer than both the firing and the player's state, so a bomb wrongly started in the menu
  // would have paid something.
  world.Step(1.5f);
  EXPECT_FALSE(Player().coinBomb);
  EXPECT_TRUE(Spawn().coinBomb->ActiveSelf());
  EXPECT_EQ(RunCoins(), 0);
}

TEST_F(CoinBombRun, TheStateLastsALittleLongerThanTheFiring) {
  StartRun();
  Take(Spawn().coinBomb);
  EXPECT_FALSE(PauseShowing());
  EXPECT_TRUE(TimerBarShowing());
  EXPECT_EQ(TimerBar().Showing(), PowerUpBar::CoinBomb);
  // All ten are out by 1.05 seconds, yet the state holds at 1.2 and is gone at 1.3.
  world.Step(1.2f);
  EXPECT_TRUE(Player().coinBomb);
  world.Step(0.1f);
  EXPECT_FALSE(Player().coinBomb);
  EXPECT_FALSE(TimerBarShowing());
  EXPECT_TRUE(PauseShowing());
}

// Dying stops the bomb at once; shown again later it fires its whole ten.
TEST_F(CoinBombRun, DyingStopsItAndTheNextBombIsWhole) {
  StartRun();
  Take(Spawn().coinBomb);
  // Stops partway through the firing, so a count left unreset would be below ten.
  world.Step(0.35f);
  Gm().Dead();
  EXPECT_FALSE(Spawn().coinBomb->ActiveSelf());
  EXPECT_FALSE(Player().coinBomb);
  EXPECT_EQ(Bomb().coinsToSpawn, 10);
  EXPECT_FALSE(TimerBarShowing());
  EXPECT_FALSE(PauseShowing());
  world.Step(3.0f);
  ASSERT_TRUE(world.Press("GameplayMenuManager.Restart"));
  world.Step(2.0f);
  ASSERT_TRUE(GameManager::playing);
  // Measured as a difference, so coins the new run already holds do not count. Ten is the level 0
  // payout.
  const int before = RunCoins();
  Take(Spawn().coinBomb);
  world.Step(3.0f);
  EXPECT_EQ(RunCoins() - before, 10);
}

// The course cleared under a firing bomb (a restart) leaves nothing behind for its next show.
TEST_F(CoinBombRun, ShownAgainAfterBeingClearedItStartsOver) {
  StartRun();
  Take(Spawn().coinBomb);
  world.Step(0.35f);
  // Hiding and showing the object is all it takes to reset it; neither a death nor a new run is
  // involved.
  Spawn().coinBomb->SetActive(false);
  Spawn().coinBomb->SetActive(true);
  EXPECT_FALSE(Bomb().collected);
  EXPECT_EQ(Bomb().coinsToSpawn, 10);
  EXPECT_TRUE(Bomb().theSun->ActiveSelf());
}

}  // namespace
}  // namespace updraft
