/*
 * Checks the offer to use or buy a head start as a run begins. It is made when a head start is
 * stored or the banked coins cover the price, and until it is answered spawning is frozen and the
 * character is held. The player may use, buy, tap or swipe it away, or let its two-second bar run
 * out. Whichever comes first sets cantPress, so later input cannot answer again, and buy tells an
 * accepted offer from a declined one. Stock goes into the preferences before StartRun, because the
 * choice to offer is made as play starts.
 */
#include "shops/head_start_manager.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "audio_ui/audio_manager.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "scene/scene_values.hpp"
#include "world.hpp"

namespace updraft {
namespace {

constexpr int kPrice = values::headStartPrice;
constexpr float kAfterPlay = 0.25f;  // the offer opens 0.2 s after Play

// The character's boost is written apart from the offer; the launch is checked once it exists.
template <class Player>
constexpr bool kHasBoost = requires(Player& player) {
  // Player is a template parameter here, so a class without Boost() makes the value false instead
  // of stopping the build.
  player.Boost();
};

// A profile's coins and head starts; a key left unset is as a fresh profile has it.
void SetStock(World& world, std::optional<int> coins, std::optional<int> headStarts) {
  if (coins) world.Prefs().SetInt("Coins", *coins);
  if (headStarts) world.Prefs().SetInt("HeadStarts", *headStarts);
}

struct OfferCase {
  const char* name;
  std::optional<int> coins;
  std::optional<int> headStarts;
  bool offered;
};

class HeadStartOffer : public testing::TestWithParam<OfferCase> {};

// Needs the wallet: the offer compares the banked coins it loads with the price.
TEST_P(HeadStartOffer, IsShownUnlessCoinsAreShortAndNoneIsStored) {
  const OfferCase& c = GetParam();
  World world;
  SetStock(world, c.coins, c.headStarts);
  // With no settle time the state is read right at the start of play. The freeze, the held
  // character and the hidden pause button must already be in force, although the menu itself opens
  // 0.2 s later.
  ASSERT_TRUE(world.StartRun({.settle = 0}));
  GameManager& gm = world.Gm();
  EXPECT_EQ(gm.showHeadStart, c.offered);
  EXPECT_EQ(gm.spawnSystem->freezeSpawn, c.offered);
  EXPECT_EQ(world.Player().disableMovement, c.offered);
  EXPECT_EQ(gm.pauseBtn->ActiveSelf(), !c.offered);
  world.Step(kAfterPlay);
  EXPECT_EQ(gm.headStartMenu->ActiveSelf(), c.offered);
  EXPECT_TRUE(GameManager::playing);
}

// The price limit is inclusive: kPrice - 1 gets no offer and kPrice does. One stored head start is
// enough with no coins at all.
INSTANTIATE_TEST_SUITE_P(Cases, HeadStartOffer,
                         testing::Values(OfferCase{"fresh_profile", std::nullopt, std::nullopt, false},
                                         OfferCase{"fresh_profile_one_stored", std::nullopt, 1, true},
                                         OfferCase{"new_player", 0, 0, false},
                                         OfferCase{"one_coin_short", kPrice - 1, 0, false},
                                         OfferCase{"exactly_the_price", kPrice, 0, true},
                                         OfferCase{"one_stored_no_coins", 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The offer open at the start of a run, for a profile with these coins and head starts.
class OfferOpen : public testing::Test {
 protected:
  // The default of 0.22 s ends just after the offer opens, so the bar has barely moved and later
  // steps can be timed from its start.
  void Open(int coins, int headStarts, float afterPlay = 0.22f) {
    SetStock(world, coins, headStarts);
    ASSERT_TRUE(world.StartRun({.settle = afterPlay}));
    ASSERT_TRUE(gm().headStartMenu->ActiveSelf()) << "the offer opens 0.2 s after play";
  }
  // A real tap (press and release) on a button of the offer, where it is on screen now.
  void TapOn(SceneObject& button) {
    world.Step(0.35f);  // the panel has popped up and stands still
    // The tap is aimed at a point on the screen, so the position is read only after the wait. Read
    // earlier, it would be a place the button has since left.
    const Vec3 at = world.GetScene().mainCamera->WorldToViewport(button.Position());
    world.Tap({at.x, at.y});
  }

  GameManager& gm() { return world.Gm(); }
  HeadStartManager& offer() { return *gm().headStartManager; }

  World world;
};

TEST_F(OfferOpen, TheBarRunsOutAfterTwoSecondsAndDeclines) {
  Open(0, 1);
  EXPECT_TRUE(offer().downFill);
  // The bar climbs kBarRise in two seconds, so step is half of that per second and one second
  // brings it halfway.
  EXPECT_FLOAT_EQ(offer().step, HeadStartManager::kBarRise / 2);
  world.Step(1.0f);
  EXPECT_NEAR(offer().barPlacey, HeadStartManager::kBarRise / 2, 0.01f);
  EXPECT_NEAR(offer().bar->LocalPosition().y, offer().barPlacey, 1e-6f);
  // Since the opening, 0.02 + 1.0 + 0.95 = 1.97 s have passed, just short of two. The next 0.1 s
  // crosses the limit, and the offer declines itself without touching the stored head start.
  world.Step(0.95f);
  EXPECT_TRUE(offer().downFill);
  EXPECT_FALSE(offer().cantPress);
  world.Step(0.1f);
  EXPECT_FALSE(offer().downFill);
  EXPECT_TRUE(offer().cantPress);
  EXPECT_EQ(gm().headStarts, 1);
  world.Step(0.75f);
  EXPECT_FALSE(gm().headStartMenu->ActiveSelf());
  EXPECT_FLOAT_EQ(offer().bar->LocalPosition().y, offer().saveBarPlacey) << "the bar is put back for the next run";
}

TEST_F(OfferOpen, NoHeadStartStoredShowsTheBuyButtonWithTheBankedCoins) {
  Open(kPrice + 20, 0);
  EXPECT_TRUE(offer().buyBtn->ActiveSelf());
  EXPECT_FALSE(offer().useBtn->ActiveSelf());
  EXPECT_EQ(offer().headStartsText->Text(), "x0");
  const SceneObject* total = world.Object("headstartTotalCoins");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->Get<TextLabel>()->Text(), std::to_string(kPrice + 20));
}

// Needs the wallet: the price comes out of the banked coins.
TEST_F(OfferOpen, BuyingPaysFromTheBankAndNeverStoresTheHeadStart) {
  Open(kPrice + 20, 0);
  // With currentCoins at 0, the 20 left over can only be the banked kPrice + 20 less the price.
  gm().gameplayMenuManager->currentCoins = 0;
  ASSERT_TRUE(world.Press("HeadStartManager.BuyHeadStart"));
  EXPECT_TRUE(gm().audioManager->StillPlaying("cash"));
  EXPECT_TRUE(offer().buy);
  EXPECT_TRUE(offer().cantPress);
  EXPECT_EQ(gm().gameplayMenuManager->totalCoinsText, 20);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 20);
  EXPECT_EQ(gm().headStarts, 0);
  EXPECT_EQ(world.Prefs().GetInt("HeadStarts"), 0);
  // Declining would bring the pause button back after half a second. At 0.6 s it is still hidden,
  // because the bought head start is in use.
  world.Step(0.6f);
  EXPECT_FALSE(gm().pauseBtn->ActiveSelf());
}

TEST_F(OfferOpen, BuyingWithTooFewCoinsTakesNothingAndTheSameTapDeclines) {
  Open(kPrice, 0);
  gm().gameplayMenuManager->totalCoinsText = kPrice - 1;  // spent elsewhere since the offer opened
  TapOn(*offer().buyBtn);
  // The offer was made while the bank still held the price, so buying must compare the coins
  // again. The refusal leaves the offer unanswered, and the same tap then counts as a decline:
  // cantPress is set while buy stays false.
  EXPECT_FALSE(offer().buy);
  EXPECT_TRUE(offer().cantPress) << "the tap declined the offer";
  EXPECT_EQ(gm().gameplayMenuManager->totalCoinsText, kPrice - 1);
  EXPECT_FALSE(world.Player().headStartBoost);
}

TEST_F(OfferOpen, TappingTheUseButtonUsesItBeforeTheTapCanDecline) {
  Open(0, 2);
  // The button must act before the tap is seen as a decline. In the other order cantPress would
  // already be set, the button would do nothing and both head starts would remain.
  TapOn(*offer().useBtn);
  EXPECT_TRUE(offer().buy);
  EXPECT_EQ(gm().headStarts, 1);
  EXPECT_EQ(world.Prefs().GetInt("HeadStarts"), 1);
}

TEST_F(OfferOpen, TheOfferIsAnsweredOnce) {
  // Two are stored so that a second use would show as a count of 0. With just one, there would be
  // nothing left for a repeat to take.
  Open(0, 2);
  ASSERT_TRUE(world.Press("HeadStartManager.UseHeadStart"));
  world.Press("HeadStartManager.UseHeadStart");
  offer().PlayExitAnim();
  EXPECT_EQ(gm().headStarts, 1);
  world.Step(0.3f);
  // A late tap away from the buttons must not turn the accepted offer into a declined one, so buy
  // has to stay true.
  world.Tap({0.5f, 0.12f});
  EXPECT_TRUE(offer().buy);
  EXPECT_EQ(gm().headStarts, 1);
}

// The offer's whole course, from the player's answer to the run under way.
class HeadStartOfferFlow : public OfferOpen {};

TEST_F(HeadStartOfferFlow, OneStoredHeadStartShowsTheUseButtonAndUsingItLeavesNone) {
  Open(0, 1, kAfterPlay);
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
  // Movement returns half a second after the answer, as it does after a decline, but the pause
  // button does not. The panel needs a little longer to leave and is gone by 0.75 s.
  world.Step(0.55f);
  EXPECT_FALSE(world.Player().disableMovement);
  EXPECT_FALSE(gm.pauseBtn->ActiveSelf()) << "the head-start boost keeps the pause button";
  world.Step(0.2f);
  EXPECT_FALSE(gm.headStartMenu->ActiveSelf());
}

TEST_F(HeadStartOfferFlow, UsingAHeadStartLaunchesANineSecondBoost) {
  // The body below is compiled even when the test skips, so it may read boost and headStartBoost
  // but must not call Boost() itself.
  if (!kHasBoost<PlayerController>) GTEST_SKIP() << "waits for the character's boost";
  Open(0, 1, kAfterPlay);
  ASSERT_TRUE(world.Press("HeadStartManager.UseHeadStart"));
  // Using the head start only raises headStartBoost. The player's next frame turns that into a
  // running boost and clears the flag.
  world.Frames(1);
  PlayerController& player = world.Player();
  EXPECT_TRUE(player.boost);
  EXPECT_FALSE(player.headStartBoost) << "the boost takes the flag when it begins";
  // The two steps bracket the nine seconds: the boost still runs after 8.9 s and has ended after
  // 9.1 s.
  world.Step(8.9f);
  EXPECT_TRUE(player.boost);
  world.Step(0.2f);
  EXPECT_FALSE(player.boost);
}

TEST_F(HeadStartOfferFlow, DecliningByATapStartsTheRunAndGivesThePauseButtonAfterHalfASecond) {
  Open(0, 2, kAfterPlay);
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
  // The checks bracket the half second: at 0.45 s the pause button is still hidden, and at 0.52 s
  // both it and movement are back.
  world.Step(0.45f);
  EXPECT_FALSE(gm.pauseBtn->ActiveSelf());
  world.Step(0.07f);
  EXPECT_FALSE(world.Player().disableMovement);
  EXPECT_TRUE(gm.pauseBtn->ActiveSelf());
  EXPECT_TRUE(GameManager::playing);
  world.Step(0.3f);
  EXPECT_FALSE(gm.headStartMenu->ActiveSelf());
}

TEST_F(HeadStartOfferFlow, ASwipeDeclinesTheOfferAndStillMoves) {
  Open(0, 1, kAfterPlay);
  // The swipe runs to the right, low on the screen. It answers the offer and also moves the target
  // place by one column, even though the character is held while the offer is open.
  world.Swipe({0.3f, 0.15f}, {0.8f, 0.15f}, 0.1f);
  EXPECT_TRUE(world.Gm().headStartManager->cantPress);
  EXPECT_FLOAT_EQ(world.Player().placex, PlayerController::kColumn);
  EXPECT_EQ(world.Gm().headStarts, 1);
}

TEST_F(HeadStartOfferFlow, ARestartOffersItAgainWithAFullBar) {
  Open(0, 1, kAfterPlay);
  GameManager& gm = world.Gm();
  world.Step(2.8f);  // the bar runs out, the offer is declined and leaves
  ASSERT_FALSE(gm.headStartMenu->ActiveSelf());
  // Letting the bar run out spent nothing, so the single head start is still stored and the
  // restart has something to offer.
  gm.Dead();
  world.Step(3.0f);
  gm.Restart();
  world.Step(0.8f);
  ASSERT_TRUE(gm.headStartMenu->ActiveSelf());
  HeadStartManager& offer = *gm.headStartManager;
  EXPECT_TRUE(offer.downFill);
  // The last offer ended with the bar at the top of its rise. A value near 0 shows that the two
  // seconds begin afresh instead of going on from there.
  EXPECT_LT(offer.barPlacey, 0.1f);
  EXPECT_TRUE(gm.spawnSystem->freezeSpawn);
  EXPECT_TRUE(offer.useBtn->ActiveSelf());
}

}  // namespace
}  // namespace updraft
