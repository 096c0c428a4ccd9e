/*
 * Follows the head-start offer from the press of Play until the run is free to move. Coins and
 * stored head starts are saved first, StartRun presses Play, and a short step lets the menu
 * appear. While the offer stands, playing is already true, but spawning and movement are held.
 * Using the offer, declining it or letting its bar run out releases spawning at once and movement
 * about half a second later, and a restart must bring the same scene objects back to a fresh
 * offer.
 */
#include <gtest/gtest.h>

#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "scene/scene_values.hpp"
#include "shops/head_start_manager.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// Taken from the scene values so that the cases on either side of the price move with it.
constexpr int kPrice = values::headStartPrice;

// The character's boost is written apart from the offer; the launch is checked once it exists.
template <class Player>
constexpr bool kHasBoost = requires(Player& player) {
  // Only tested for whether it would compile, never run. Since Player is a template parameter, a
  // class without Boost makes the constant false and does not stop the build.
  player.Boost();
};

void StartRun(World& world) {
  // A second passes so that the main menu is ready for the press. A failed ASSERT here leaves only
  // this helper; the calling test is marked as failed but carries on.
  world.Step(1.0f);
  ASSERT_TRUE(world.Press("GameManager.StartGame"));
}

struct OfferCase {
  const char* name;
  int coins;
  int headStarts;
  bool offered;
};

class HeadStartOffer : public testing::TestWithParam<OfferCase> {};

// Needs the wallet: the offer compares the banked coins it loads with the price.
TEST_P(HeadStartOffer, IsShownUnlessCoinsAreShortAndNoneIsStored) {
  const OfferCase& c = GetParam();
  World world;
  world.Prefs().SetInt("Coins", c.coins);
  world.Prefs().SetInt("HeadStarts", c.headStarts);
  StartRun(world);
  GameManager& gm = world.Gm();
  // The offer is decided within the press itself, so these flags are read without a step. The menu
  // object follows a little later and is checked after 0.25 s.
  EXPECT_EQ(gm.showHeadStart, c.offered);
  EXPECT_EQ(gm.spawnSystem->freezeSpawn, c.offered);
  EXPECT_EQ(world.Player().disableMovement, c.offered);
  EXPECT_EQ(gm.pauseBtn->ActiveSelf(), !c.offered);
  world.Step(0.25f);
  EXPECT_EQ(gm.headStartMenu->ActiveSelf(), c.offered);
  EXPECT_TRUE(GameManager::playing);
}

// Either enough coins or one stored head start brings the offer. The pair kPrice - 1 and kPrice
// shows that having exactly the price is enough.
INSTANTIATE_TEST_SUITE_P(Cases, HeadStartOffer,
                         testing::Values(OfferCase{"new_player", 0, 0, false},
                                         OfferCase{"one_coin_short", kPrice - 1, 0, false},
                                         OfferCase{"exactly_the_price", kPrice, 0, true},
                                         OfferCase{"one_stored_no_coins", 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadStartOfferFlow, OneStoredHeadStartShowsTheUseButtonAndUsingItLeavesNone) {
  World world;
  world.Prefs().SetInt("HeadStarts", 1);
  StartRun(world);
  world.Step(0.25f);
  GameManager& gm = world.Gm();
  HeadStartManager& offer = *gm.headStartManager;
  ASSERT_TRUE(gm.headStartMenu->ActiveSelf());
  EXPECT_TRUE(offer.useBtn->ActiveSelf());
  EXPECT_FALSE(offer.buyBtn->ActiveSelf());
  EXPECT_EQ(offer.headStartsText->Text(), "x1");

  ASSERT_TRUE(world.Press("HeadStartManager.UseHeadStart"));
  EXPECT_EQ(gm.headStarts, 0);
  EXPECT_EQ(world.Prefs().GetInt("HeadStarts"), 0);
  EXPECT_EQ(offer.headStartsText->Text(), "x0");
  EXPECT_TRUE(offer.buy);
  EXPECT_FALSE(gm.spawnSystem->freezeSpawn) << "the run really begins";
  // Movement comes back after about half a second, as it does after declining, but here the pause
  // button stays hidden because the boost has begun.
  world.Step(0.55f);
  EXPECT_FALSE(world.Player().disableMovement);
  EXPECT_FALSE(gm.pauseBtn->ActiveSelf()) << "the head-start boost keeps the pause button";
  world.Step(0.2f);
  EXPECT_FALSE(gm.headStartMenu->ActiveSelf());
}

TEST(HeadStartOfferFlow, UsingAHeadStartLaunchesANineSecondBoost) {
  if (!kHasBoost<PlayerController>) GTEST_SKIP() << "waits for the character's boost";
  World world;
  world.Prefs().SetInt("HeadStarts", 1);
  StartRun(world);
  world.Step(0.25f);
  ASSERT_TRUE(world.Press("HeadStartManager.UseHeadStart"));
  world.Frames(1);
  PlayerController& player = world.Player();
  EXPECT_TRUE(player.boost);
  EXPECT_FALSE(player.headStartBoost) << "the boost takes the flag when it begins";
  // This step and the next one close in on the nine seconds: still boosting at about 8.9 s, over
  // by about 9.1 s.
  world.Step(8.9f);
  EXPECT_TRUE(player.boost);
  world.Step(0.2f);
  EXPECT_FALSE(player.boost);
}

TEST(HeadStartOfferFlow, DecliningByATapStartsTheRunAndGivesThePauseButtonAfterHalfASecond) {
  World world;
  world.Prefs().SetInt("HeadStarts", 2);
  StartRun(world);
  world.Step(0.25f);
  GameManager& gm = world.Gm();
  ASSERT_TRUE(gm.headStartMenu->ActiveSelf());
  world.Step(0.35f);         // the panel has popped up and stands still
  world.Tap({0.5f, 0.12f});  // low on the screen, away from the offer's buttons
  HeadStartManager& offer = *gm.headStartManager;
  EXPECT_TRUE(offer.cantPress);
  EXPECT_FALSE(offer.buy);
  EXPECT_FALSE(offer.downFill);
  EXPECT_FALSE(gm.spawnSystem->freezeSpawn);
  EXPECT_EQ(gm.headStarts, 2) << "declining spends nothing";
  EXPECT_TRUE(world.Player().disableMovement);
  EXPECT_FALSE(gm.pauseBtn->ActiveSelf());
  // Counted from the tap, the button is still hidden at 0.45 s and back at 0.52 s, and the panel
  // itself is gone by 0.82 s.
  world.Step(0.45f);
  EXPECT_FALSE(gm.pauseBtn->ActiveSelf());
  world.Step(0.07f);
  EXPECT_FALSE(world.Player().disableMovement);
  EXPECT_TRUE(gm.pauseBtn->ActiveSelf());
  EXPECT_TRUE(GameManager::playing);
  world.Step(0.3f);
  EXPECT_FALSE(gm.headStartMenu->ActiveSelf());
}

TEST(HeadStartOfferFlow, ASwipeDeclinesTheOfferAndStillMoves) {
  World world;
  world.Prefs().SetInt("HeadStarts", 1);
  StartRun(world);
  world.Step(0.25f);
  // One gesture has two effects: it declines the offer, and its move to the right puts the
  // character one column over, though movement is still held at that moment.
  world.Swipe({0.3f, 0.15f}, {0.8f, 0.15f}, 0.1f);
  EXPECT_TRUE(world.Gm().headStartManager->cantPress);
  EXPECT_FLOAT_EQ(world.Player().placex, PlayerController::kColumn);
  EXPECT_EQ(world.Gm().headStarts, 1);
}

TEST(HeadStartOfferFlow, ARestartOffersItAgainWithAFullBar) {
  World world;
  world.Prefs().SetInt("HeadStarts", 1);
  StartRun(world);
  world.Step(0.25f);
  GameManager& gm = world.Gm();
  // With the 0.25 s before it, about three seconds pass without input, enough for the bar to run
  // out and the panel to leave.
  world.Step(2.8f);  // the bar runs out, the offer is declined and leaves
  ASSERT_FALSE(gm.headStartMenu->ActiveSelf());
  gm.Dead();
  // The death sequence has to finish before Restart is called.
  world.Step(3.0f);
  gm.Restart();
  world.Step(0.8f);
  ASSERT_TRUE(gm.headStartMenu->ActiveSelf());
  HeadStartManager& offer = *gm.headStartManager;
  EXPECT_TRUE(offer.downFill);
  // The same manager serves both runs, so the bar must be near its starting place again and not
  // where the first offer left it.
  EXPECT_LT(offer.barPlacey, 0.1f);
  EXPECT_TRUE(gm.spawnSystem->freezeSpawn);
  EXPECT_TRUE(offer.useBtn->ActiveSelf());
}

}  // namespace
}  // namespace updraft
