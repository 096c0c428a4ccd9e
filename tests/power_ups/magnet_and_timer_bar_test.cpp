#include <gtest/gtest.h>

#include "platform/render/sprite.hpp"
#include "power_ups/power_up_world.hpp"

namespace updraft {
namespace {

class MagnetRun : public PowerUpWorld {};

struct MagnetLength {
  int level;
  float seconds;
};

class MagnetLasts : public PowerUpWorld, public ::testing::WithParamInterface<MagnetLength> {};

TEST_P(MagnetLasts, EightSecondsPlusTwoPerLevel) {
  world.Prefs().SetInt(keys::Magnet, GetParam().level);
  StartRun();
  Take(Spawn().magnet);
  EXPECT_FALSE(Spawn().magnet->ActiveSelf()) << "the pickup goes";
  EXPECT_TRUE(Player().MagnetShowing());
  EXPECT_TRUE(Player().magnet2->ActiveSelf());
  EXPECT_EQ(Spawn().coinsPercent, 50);
  EXPECT_EQ(TimerBar().Showing(), PowerUpBar::Magnet);
  world.Step(GetParam().seconds - 0.1f);
  EXPECT_TRUE(Player().MagnetShowing());
  EXPECT_FALSE(PauseShowing());
  world.Step(0.2f);
  EXPECT_FALSE(Player().MagnetShowing());
  EXPECT_EQ(Spawn().coinsPercent, Spawn().saveCoinsPercent);
  EXPECT_FALSE(TimerBarShowing());
  EXPECT_TRUE(PauseShowing());
}

INSTANTIATE_TEST_SUITE_P(Levels, MagnetLasts, ::testing::Values(MagnetLength{0, 8}, MagnetLength{3, 14}));

// The run goes on at "go!" while the counter still fades: a magnet taken then owns the button.
TEST_F(MagnetRun, AMagnetTakenAsTheCountdownFadesKeepsThePauseButtonHidden) {
  StartRun();
  ASSERT_TRUE(world.Press("GameManager.Pause"));
  world.Step(0.45f);
  ASSERT_TRUE(world.Press("GameManager.ContinueAfterPaused"));
  world.Step(1.9f);
  ASSERT_TRUE(GameManager::playing) << "past go!";
  Take(Spawn().magnet);
  world.Step(2.0f);
  ASSERT_TRUE(Player().MagnetShowing());
  EXPECT_FALSE(PauseShowing());
}

TEST_F(MagnetRun, TakenOutsideARunItStaysAndDoesNothing) {
  world.Prefs().SetInt(keys::FirstTimeLaunch, 2);
  world.Gm().NoSpawnCheck = true;
  world.Begin();
  world.Step(1.0f);
  Take(Spawn().magnet);
  EXPECT_TRUE(Spawn().magnet->ActiveSelf());
  EXPECT_FALSE(Player().MagnetShowing());
}

// The boost and the magnet both want the bigger coin share: it goes back only when neither runs.
TEST_F(MagnetRun, TheCoinShareWaitsForBothToEnd) {
  StartRun();
  Player().StartMagnet();
  world.Step(3.0f);
  Player().Boost();
  world.Step(5.1f);  // the magnet is over; the boost still runs
  EXPECT_FALSE(Player().MagnetShowing());
  EXPECT_EQ(Spawn().coinsPercent, 50);
  EXPECT_FALSE(PauseShowing()) << "the boost still holds the pause button";
  world.Step(2.0f);  // the boost's strong phase is over
  EXPECT_EQ(Spawn().coinsPercent, Spawn().saveCoinsPercent);
}

// Paused when its time runs out: the magnet still ends, or it would hold the run's shares and
// the power-up rows for the rest of the run.
TEST_F(MagnetRun, AMagnetThatEndsWhilePausedStillEnds) {
  StartRun();
  Player().StartMagnet();
  world.Step(7.0f);
  Gm().Pause();
  world.Step(2.0f);
  EXPECT_FALSE(Player().MagnetShowing());
  EXPECT_EQ(Spawn().coinsPercent, Spawn().saveCoinsPercent);
  EXPECT_FALSE(PauseShowing()) << "the pause menu is open";
}

TEST_F(MagnetRun, DyingStopsItAndHidesItsBar) {
  StartRun();
  Player().StartMagnet();
  world.Step(1.0f);
  Gm().Dead();
  EXPECT_FALSE(Player().MagnetShowing());
  EXPECT_FALSE(TimerBarShowing());
  EXPECT_EQ(Spawn().coinsPercent, Spawn().saveCoinsPercent);
}

class TimerBarRun : public PowerUpWorld {};

TEST_F(TimerBarRun, ALevelZeroBoostMarksWhereItsFullSpeedEnds) {
  StartRun();
  Player().Boost();
  UpgradesMenuManager& bar = TimerBar();
  EXPECT_NEAR(bar.step, 1.62f / 10.78423f, 1e-5f);
  EXPECT_NEAR(UpgradesMenuManager::kBarEnd - bar.bar2->LocalPosition().x, 0.568f, 0.001f);
  EXPECT_TRUE(bar.bar2->ActiveSelf());
  EXPECT_EQ(bar.Icon->picture, bar.boostIcon);
  EXPECT_EQ(bar.shieldBar->Get<Sprite>()->color, bar.boostFillColor);
  world.Step(7.5f);  // past the marker: it rides on the bar
  EXPECT_FLOAT_EQ(bar.bar2->LocalPosition().x, bar.barPlacex);
}

TEST_F(TimerBarRun, AHeadStartUsesItsOwnLength) {
  world.Prefs().SetInt(keys::Boost, 5);
  StartRun();
  Player().headStartBoost = true;
  Player().Boost();
  EXPECT_NEAR(TimerBar().step, 1.62f / 12.78423f, 1e-5f);
}

TEST_F(TimerBarRun, ATwentyCoinBombShowsATwoSecondBar) {
  StartRun();
  Player().StartCoinBomb(20);
  UpgradesMenuManager& bar = TimerBar();
  EXPECT_FLOAT_EQ(bar.step, 0.81f);
  EXPECT_EQ(bar.Icon->picture, bar.coinBombIcon);
  EXPECT_FALSE(bar.bar2->ActiveSelf());
  world.Step(1.0f);
  EXPECT_NEAR(bar.barPlacex - bar.saveBarPlacex, 0.81f, 0.02f);
  world.Step(1.05f);
  EXPECT_FALSE(TimerBarShowing());
  EXPECT_FLOAT_EQ(bar.barPlacex, bar.saveBarPlacex);
}

TEST_F(TimerBarRun, AResetWithNothingRunningLeavesItHiddenAtTheStart) {
  StartRun();
  TimerBar().Reset();
  EXPECT_FALSE(TimerBarShowing());
  EXPECT_FLOAT_EQ(TimerBar().shieldBar->LocalPosition().x, TimerBar().saveBarPlacex);
}

// The bar shows the newest power-up from its start; the older one ending leaves it alone.
TEST_F(TimerBarRun, TheNewestPowerUpKeepsTheBar) {
  StartRun();
  Player().StartCoinBomb(12.7f);
  world.Step(0.5f);
  Player().StartMagnet();
  EXPECT_EQ(TimerBar().Showing(), PowerUpBar::Magnet);
  EXPECT_FLOAT_EQ(TimerBar().barPlacex, TimerBar().saveBarPlacex);
  world.Step(1.0f);  // the coin bomb is over
  EXPECT_FALSE(Player().coinBomb);
  EXPECT_TRUE(TimerBarShowing());
  EXPECT_FALSE(PauseShowing()) << "the magnet still holds the pause button";
}

}  // namespace
}  // namespace updraft
