#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/anim/animator.hpp"
#include "power_ups/power_up_world.hpp"

namespace updraft {
namespace {

// Pickups taken in random orders, overlapping, with shield requests (Space and double taps),
// pauses, the out-of-shields menu and level changes in between. Once every power-up has had
// time to end, nothing may be left holding a protection flag or the pause button.
class PowerUpOrders : public PowerUpWorld, public ::testing::WithParamInterface<unsigned> {
 protected:
  enum Action { kBoost, kMagnet, kCoinBomb, kPortal, kSpace, kDoubleTap, kWait, kPause, kActionCount };

  void Act(Action action) {
    switch (action) {
      case kBoost:
        TakeAfresh(Spawn().boost);
        if (!Spawn().boost->ActiveSelf()) levelChangeSinceBoost = false;  // taken: a boost anew
        break;
      case kMagnet:
        TakeAfresh(Spawn().magnet);
        break;
      case kCoinBomb:
        TakeAfresh(Spawn().coinBomb);
        break;
      case kPortal:
        TakeAfresh(Spawn().portalPurple);
        levelChangeSinceBoost = true;
        break;
      case kSpace:
        AskForShield();
        break;
      case kDoubleTap:
        world.Tap({0.3f, 0.7f});
        world.Tap({0.3f, 0.7f});
        break;
      case kWait:
        Run(Seconds(0.05f, 3.0f));
        break;
      case kPause:
        PauseAndResume();
        break;
      case kActionCount:
        break;
    }
    log += std::to_string(action) + " ";
    Run(2.0f / 60.0f);  // a double tap's request is read a frame after the tap
    ExpectProtectedWhileShown();
    if (Gm().OutOfShieldsMenu->ActiveSelf() || Gm().OutOfCoinsMenu->ActiveSelf()) AnswerShieldMenus();
  }

  // Shown anew, as the spawner lays it: one left standing on the character is touched only once.
  void TakeAfresh(SceneObject* pickup) {
    pickup->SetActive(false);
    Take(pickup);
  }

  // Whole frames, the protection checked after each.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames && !HasFailure(); ++i) {
      world.Frames(1);
      ExpectProtectedWhileShown();
    }
  }

  // What the player sees is what protects: a boost's flame or grace ring, or a shield bubble.
  void ExpectProtectedWhileShown() {
    SCOPED_TRACE("actions: " + log);
    PlayerController& p = Player();
    // A level change in a boost's grace still ends the protection early: see
    // Portals.DISABLED_ALevelChangeInABoostsGraceKeepsItsProtection.
    const bool boostShows = p.boost || p.endBoost || p.yellowProtector->ActiveSelf();
    const bool boostOwnsProtection = boostShows && !levelChangeSinceBoost;
    EXPECT_TRUE(!boostOwnsProtection || GameManager::PlayerProtected) << "a boost shows without protection";
    EXPECT_TRUE(!p.ShieldShowing() || GameManager::PlayerProtectedFromShield) << "a shield shows without protection";
  }

  // Sometimes buys a shield (once coins were topped up), always closes in the end.
  void AnswerShieldMenus() {
    Run(0.45f);
    if (Pick(2) == 0) world.Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu");
    if (Gm().OutOfCoinsMenu->ActiveSelf()) {
      if (Pick(2) == 0) {
        world.Press("Purchaser.Buy7500CoinsFromOurOfCoins");
        world.Frames(2);
      }
      Run(0.45f);
      world.Press("GameManager.CloseOutOfCoinsMenuFromOutOfShieldsMenu");
      Run(0.45f);
    }
    if (Gm().OutOfShieldsMenu->ActiveSelf()) world.Press("GameManager.CloseOutOfShieldsMenu");
    Run(Seconds(0.1f, 2.5f));
  }

  void PauseAndResume() {
    if (!PauseShowing()) return;
    ASSERT_TRUE(world.Press("GameManager.Pause"));
    Run(Seconds(0.45f, 8.0f));  // long enough for power-ups to run out while paused
    ASSERT_TRUE(world.Press("GameManager.ContinueAfterPaused"));
    Run(Seconds(0.1f, 2.5f));
  }

  // Lets every power-up run out, and the run resume if a menu or countdown still holds it.
  void Settle() {
    for (int i = 0; i < 4 && (Gm().OutOfShieldsMenu->ActiveSelf() || Gm().OutOfCoinsMenu->ActiveSelf()); ++i)
      AnswerShieldMenus();
    Run(30.0f);
  }

  void ExpectNothingLeft() {
    SCOPED_TRACE("actions: " + log);
    ASSERT_TRUE(GameManager::playing);
    PlayerController& p = Player();
    EXPECT_FALSE(GameManager::PlayerProtected);
    EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
    EXPECT_FALSE(p.boost);
    EXPECT_FALSE(p.endBoost);
    EXPECT_FLOAT_EQ(p.boostSpeed, 0);
    EXPECT_FALSE(p.coinBomb);
    EXPECT_FALSE(p.MagnetShowing());
    EXPECT_FALSE(p.isShield);
    EXPECT_FALSE(p.yellowProtector->ActiveSelf());
    EXPECT_FALSE(p.boostShield->Object().ActiveSelf());
    EXPECT_FALSE(p.ShieldShowing());
    EXPECT_EQ(Spawn().coinsPercent, Spawn().saveCoinsPercent);
    EXPECT_FALSE(TimerBarShowing());
    EXPECT_FALSE(ShieldBar().parentToHide->ActiveSelf());
    EXPECT_TRUE(PauseShowing());
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  float Seconds(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); }

  std::mt19937 random{GetParam()};
  std::string log;
  bool levelChangeSinceBoost = false;
};

TEST_P(PowerUpOrders, EverythingEndsAndGivesThePauseButtonBack) {
  world.Prefs().SetInt(keys::Shields, Pick(3));
  world.Prefs().SetInt(keys::Coins, Pick(2) * 400);
  world.Prefs().SetInt(keys::Boost, Pick(3));
  world.Prefs().SetInt(keys::Magnet, Pick(3));
  world.Prefs().SetInt(keys::CoinsBomb, Pick(8));
  StartRun();
  for (int i = 0; i < 60; ++i) {
    Act(static_cast<Action>(Pick(kActionCount)));
    if (HasFatalFailure()) return;
  }
  Settle();
  ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(Seeds, PowerUpOrders, ::testing::Range(1u, 17u));

}  // namespace
}  // namespace updraft
