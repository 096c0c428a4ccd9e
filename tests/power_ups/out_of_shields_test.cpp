/*
 * Checks the menu that opens when a shield is asked for with none stored, and the purchases made
 * from it. Open() banks coins, starts a run, adds run coins and asks for the shield, which holds
 * the run. From there a test closes the menu, buys a shield, or falls through to the out-of-coins
 * menu and its coin packs. Closing works only after a short guard, and the run resumes after a
 * countdown, with a bought shield raised at its end.
 */
#include <gtest/gtest.h>

#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/label_number.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/log.hpp"
#include "platform/store/scripted_store_service.hpp"
#include "power_ups/power_up_world.hpp"
#include "scene/scene_values.hpp"
#include "shops/buy_something_pooling.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {
namespace {

constexpr float kFreeze = 0.45f;    // a little past the close guard
constexpr float kCountdown = 1.9f;  // 3, 2, 1, go!

// A run whose player asked for a shield with none stored: the menu is open.
class OutOfShields : public PowerUpWorld {
 protected:
  // Banked coins are stored before the run starts, and run coins are added one at a time once it
  // is going. The ASSERT at the end leaves only this helper, so a calling test carries on after it
  // fails.
  void Open(int banked, int run = 0) {
    world.Prefs().SetInt(keys::Coins, banked);
    StartRun();
    for (int i = 0; i < run; ++i) Wallet().addCoin();
    AskForShield();
    ASSERT_TRUE(Gm().OutOfShieldsMenu->ActiveSelf());
  }
  GameplayMenuManager& Wallet() { return *Gm().gameplayMenuManager; }
  UpgradesShopManager& Shop() { return *Gm().upgradesShop2; }
  // Takes the price from the label the player sees, so the sums below follow what the shop
  // displays.
  int Price() { return ParseLabelNumber(Shop().coinsToBuyShieldText); }
  int Shown(const TextLabel* label) { return ParseLabelNumber(label); }
  // True does not mean the operation had an effect: a close pressed too early also returns true
  // and leaves the menu open.
  bool Press(std::string_view operation) { return world.Press(operation); }
};

TEST_F(OutOfShields, OpeningHoldsTheRunAndShowsTheCoinsAndNoShields) {
  Open(120, 30);
  EXPECT_FALSE(GameManager::playing);
  EXPECT_FALSE(PauseShowing());
  EXPECT_FALSE(Player().AnimBool("up"));
  // The menu shows both purses as one sum: 120 banked + 30 from the run.
  EXPECT_EQ(Shown(Shop().outOfShieldsTotalCoins), 150);
  EXPECT_EQ(Shop().shieldsAmountOutOfShieldText->Text(), "x0");
}

TEST_F(OutOfShields, ClosingWithoutBuyingResumesAfterTheCountdownWithoutAShield) {
  Open(0);
  EXPECT_TRUE(Press("GameManager.CloseOutOfShieldsMenu"));
  EXPECT_TRUE(Gm().OutOfShieldsMenu->ActiveSelf()) << "closing is blocked just after it opened";
  world.Step(kFreeze);
  ASSERT_TRUE(Press("GameManager.CloseOutOfShieldsMenu"));
  EXPECT_FALSE(Gm().OutOfShieldsMenu->ActiveSelf());
  EXPECT_FALSE(GameManager::playing);
  world.Step(kCountdown);
  EXPECT_TRUE(GameManager::playing);
  EXPECT_FALSE(Player().isShield);
  // The pause button comes back later than play does, so it is given extra time after the
  // countdown.
  world.Step(1.6f);
  EXPECT_TRUE(PauseShowing());
}

// The stored count is back where it was before the purchase once the shield is up.
TEST_F(OutOfShields, AShieldBoughtHereIsRaisedAfterTheCountdown) {
  Open(500);
  ASSERT_TRUE(Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu"));
  EXPECT_EQ(Gm().shields, 1);
  EXPECT_EQ(world.Prefs().GetInt(keys::Shields), 1);
  EXPECT_EQ(Shop().shieldsAmountOutOfShieldText->Text(), "x1");
  // Despite its name, totalCoinsText is compared as a number. It must match the stored coins after
  // the purchase.
  EXPECT_EQ(Wallet().totalCoinsText, 500 - Price());
  EXPECT_EQ(world.Prefs().GetInt(keys::Coins), 500 - Price());
  world.Step(kFreeze);
  ASSERT_TRUE(Press("GameManager.CloseOutOfShieldsMenu"));
  world.Step(kCountdown);
  EXPECT_TRUE(GameManager::playing);
  EXPECT_TRUE(Player().isShield);
  EXPECT_TRUE(GameManager::PlayerProtectedFromShield);
  // The bought shield is spent on being raised, with no second request from the player.
  EXPECT_EQ(Gm().shields, 0);
  world.Step(1.6f);
  EXPECT_FALSE(PauseShowing()) << "the shield holds the pause button";
}

// The header says what the player still lacks: nothing, once a shield is bought here.
TEST_F(OutOfShields, TheTitleNoLongerSaysNoShieldsOnceOneIsBought) {
  Open(1000);
  // The reference is kept across the restart below, so it relies on the menu object outliving the
  // run.
  const TextLabel& title =
      *Gm().OutOfShieldsMenu->FindChild("body")->FindChild("header")->FindChild("title")->Get<TextLabel>();
  EXPECT_EQ(title.Text(), "No shields");
  ASSERT_TRUE(Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu"));
  EXPECT_NE(title.Text(), "No shields");
  EXPECT_FALSE(title.Text().empty());
  // The bought shield goes up after the countdown; in the next run asking again finds none.
  world.Step(kFreeze);
  ASSERT_TRUE(Press("GameManager.CloseOutOfShieldsMenu"));
  world.Step(kCountdown);
  ASSERT_TRUE(Player().isShield);
  Gm().Dead();
  world.Step(2.0f);
  ASSERT_TRUE(Press("GameplayMenuManager.Restart"));
  world.Step(1.5f);
  // The shield bought earlier was used when it went up, so the next request opens the menu again.
  ASSERT_EQ(Gm().shields, 0);
  AskForShield();
  ASSERT_TRUE(Gm().OutOfShieldsMenu->ActiveSelf());
  EXPECT_EQ(title.Text(), "No shields");
}

// The banked coins go first; the run's coins pay what they leave short.
TEST_F(OutOfShields, TheRunCoinsMakeUpWhatTheBankedCoinsLack) {
  // The two purses together hold 50 more than the price. The bank gives its 100, the run gives
  // price - 100 out of its price - 50, and 50 are left there.
  Open(100, values::shieldPrice - 50);
  ASSERT_EQ(Price(), values::shieldPrice);
  ASSERT_TRUE(Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu"));
  EXPECT_EQ(Wallet().totalCoinsText, 0);
  EXPECT_EQ(Wallet().currentCoins, 50);
  EXPECT_EQ(Shown(Shop().outOfShieldsTotalCoins), 50);
  EXPECT_EQ(Gm().shields, 1);
}

TEST_F(OutOfShields, TooFewCoinsOpenTheOutOfCoinsMenu) {
  Open(100, 20);
  ASSERT_TRUE(Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu"));
  EXPECT_FALSE(Gm().OutOfShieldsMenu->ActiveSelf());
  EXPECT_TRUE(Gm().OutOfCoinsMenu->ActiveSelf());
  // The out-of-coins menu also shows bank and run together, 100 + 20, while neither purse has been
  // touched.
  EXPECT_EQ(Shown(Shop().outOfCoinsTotalCoins), 120);
  EXPECT_EQ(Gm().shields, 0);
  EXPECT_EQ(Wallet().totalCoinsText, 100) << "nothing taken";
}

TEST_F(OutOfShields, ClosingTheOutOfCoinsMenuWithoutBuyingResumesTheRun) {
  Open(0);
  ASSERT_TRUE(Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu"));
  world.Step(kFreeze);
  ASSERT_TRUE(Press("GameManager.CloseOutOfCoinsMenuFromOutOfShieldsMenu"));
  EXPECT_FALSE(Gm().OutOfCoinsMenu->ActiveSelf());
  // With no pack bought, closing this menu skips the shields menu and goes straight to the
  // countdown.
  EXPECT_FALSE(Gm().OutOfShieldsMenu->ActiveSelf());
  world.Step(kCountdown);
  EXPECT_TRUE(GameManager::playing);
}

TEST_F(OutOfShields, ACoinPackBoughtThereLeadsBackWithTheNewTotal) {
  Open(100);
  ASSERT_TRUE(Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu"));
  ASSERT_TRUE(Press("Purchaser.Buy7500CoinsFromOurOfCoins"));
  world.Frames(2);  // the store answers on its next update
  // 100 banked + 7500 from the pack. The pack goes to the bank, so the run's own coins stay at 0.
  EXPECT_EQ(Wallet().totalCoinsText, 7600);
  EXPECT_EQ(world.Prefs().GetInt(keys::Coins), 7600);
  EXPECT_EQ(Wallet().coinsText->Text(), "0") << "the run's coin label is left alone";
  EXPECT_EQ(Shown(Shop().outOfCoinsTotalCoins), 7600);
  // Marks that a pack was bought, which makes the close below lead back to the shields menu. That
  // close clears it again.
  EXPECT_TRUE(Gm().buyFromOutOfCoins);
  EXPECT_EQ(world.Prefs().GetInt(keys::SSS), 1);
  world.Step(0.2f);
  EXPECT_GT(world.Object("BuySomethingPooling")->Get<BuySomethingPooling>()->count, 0)
      << "the pack showers from its picture";
  world.Step(kFreeze);
  ASSERT_TRUE(Press("GameManager.CloseOutOfCoinsMenuFromOutOfShieldsMenu"));
  EXPECT_TRUE(Gm().OutOfShieldsMenu->ActiveSelf());
  EXPECT_FALSE(Gm().buyFromOutOfCoins);
  EXPECT_EQ(Shown(Shop().outOfShieldsTotalCoins), 7600);
  ASSERT_TRUE(Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu"));
  EXPECT_EQ(Gm().shields, 1);
  // Buying the shield does not resume the run; the menu still has to be closed.
  EXPECT_FALSE(GameManager::playing);
}

TEST_F(OutOfShields, AFailedPackPurchaseGrantsNothing) {
  Open(100);
  ASSERT_TRUE(Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu"));
  // Set before the press so that the coming purchase is the one that fails. The cast relies on the
  // test host's store being the scripted one.
  static_cast<ScriptedStoreService&>(world.Host().Store()).SetNextFailure(PurchaseFailure::UserCancelled);
  ASSERT_TRUE(Press("Purchaser.Buy7500CoinsFromOurOfCoins"));
  world.Frames(2);
  EXPECT_EQ(Wallet().totalCoinsText, 100);
  EXPECT_FALSE(Gm().buyFromOutOfCoins);
  EXPECT_TRUE(world.GetLog().Contains("OnPurchaseFailed: FAIL."));
}

}  // namespace
}  // namespace updraft
