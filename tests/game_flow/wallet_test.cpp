/*
 * Follows coins, gems, stored lives and shields between the run's counter, the wallet's fields and
 * labels, and the saved profile. Coins picked up count for the run until the character dies, and
 * the death adds them to the profile. A purchase made afterwards has to take them out again
 * without banking anything twice. The first tests drive single wallet operations, and WalletSaves
 * plays whole scripts of steps and compares what is saved at the end. Profiles are seeded through
 * Prefs before the world begins, because the start reads the balances from there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/render/text_label.hpp"
#include "scene/scene_values.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

void PickUpCoins(World& world, int coins) {
  for (int i = 0; i < coins; ++i) Wallet(world).addCoin();
}

TEST(Wallet, StartShowsTheSavedBalances) {
  World world;
  world.Prefs().SetInt("Coins", 340);
  world.Prefs().SetInt("Gems", 12);
  // Marks the profile as launched before. Without the mark the start treats it as a first launch
  // and gives gems, which would disturb the balance checked below.
  world.Prefs().SetInt("FirstTimeLaunch", 2);
  world.Prefs().SetInt("Lifes", 3);
  world.Begin();
  GameplayMenuManager& wallet = Wallet(world);
  EXPECT_EQ(wallet.totalCoinsText, 340);
  EXPECT_EQ(wallet.BankedCoins(), 340);
  EXPECT_EQ(wallet.coinsText->Text(), "340");
  EXPECT_EQ(wallet.gems, 12);
  EXPECT_EQ(wallet.gemsText->Text(), "<sprite=0>12");
  EXPECT_EQ(wallet.totalLifesToUse->Text(), "3");
}

// Revive with coins, price 120: the price comes out of the coins banked before the run first.
struct ReviveCase {
  const char* name;
  int banked;
  int run;
  // The profile right after the purchase. The run's remaining coins are out of it again until the
  // next death banks them.
  int profileAfter;
  int runAfter;
};

class ReviveWithCoins : public testing::TestWithParam<ReviveCase> {};

TEST_P(ReviveWithCoins, PaysFromTheBankFirstAndBanksTheRestOnce) {
  const ReviveCase& c = GetParam();
  // The expected numbers in the cases are worked out for this price, so another price has to stop
  // the test here.
  ASSERT_EQ(values::revivePrice, 120);
  World world;
  world.Prefs().SetInt("Coins", c.banked);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  PickUpCoins(world, c.run);
  DieAndOpenMenu(world);
  GameplayMenuManager& wallet = Wallet(world);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), c.banked + c.run) << "the death banks the run";
  EXPECT_EQ(wallet.totalCoinsText, c.banked + c.run);
  EXPECT_EQ(wallet.coinsText3->Text(), std::to_string(c.run));
  ASSERT_TRUE(world.Gm().deadMenuBtnBuyLife->ActiveInHierarchy());

  ASSERT_TRUE(world.Press("GameplayMenuManager.BuyRevive"));
  // Time for the purchase to settle and the death menu to close before the balances are read.
  world.Step(1.0f);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), c.profileAfter);
  EXPECT_EQ(wallet.totalCoinsText, c.profileAfter);
  EXPECT_EQ(wallet.currentCoins, c.runAfter);
  EXPECT_EQ(wallet.coinsText->Text(), std::to_string(c.runAfter));
  EXPECT_FALSE(world.Gm().deadMenu->ActiveSelf());

  world.Step(2.0f);
  DieAndOpenMenu(world);
  // With 100 banked and 50 picked up this is 0 + 30. If the revive left the first banking in the
  // profile, the same coins would be counted again here.
  EXPECT_EQ(world.Prefs().GetInt("Coins"), c.profileAfter + c.runAfter) << "the second death banks the rest once";
  EXPECT_FALSE(world.Gm().deadMenuBtnsWithLife->ActiveSelf()) << "one revive a run";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviveWithCoins,
                         testing::Values(ReviveCase{"bank_short_of_the_price", 100, 50, 0, 30},
                                         ReviveCase{"bank_covers_the_price", 200, 50, 80, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first death makes 100 + 40 = 140. Restart clears the run's counter, so the second death has
// nothing to add, and a counter left at 40 would give 180.
TEST(Wallet, RestartAfterADeathDoesNotBankTheRunTwice) {
  World world;
  world.Prefs().SetInt("Coins", 100);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  PickUpCoins(world, 40);
  DieAndOpenMenu(world);
  ASSERT_EQ(world.Prefs().GetInt("Coins"), 140);
  ASSERT_TRUE(world.Press("GameplayMenuManager.Restart"));
  world.Step(1.0f);
  EXPECT_EQ(Wallet(world).currentCoins, 0);
  EXPECT_EQ(Wallet(world).coinsText->Text(), "0");
  DieAndOpenMenu(world);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 140);
  EXPECT_EQ(Wallet(world).totalCoinsText, 140);
}

TEST(Wallet, UsingAStoredLifeRevivesAndSavesTheCount) {
  World world;
  world.Prefs().SetInt("Lifes", 2);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  DieAndOpenMenu(world);
  GameManager& gm = world.Gm();
  ASSERT_TRUE(gm.deadMenuBtnUseLife->ActiveInHierarchy());
  EXPECT_FALSE(gm.deadMenuBtnBuyLife->ActiveSelf());
  ASSERT_TRUE(world.Press("GameplayMenuManager.UseRevive"));
  // A second tap before any time has passed. Its result is not asserted, as what matters is that
  // the count drops from 2 to 1 and not to 0.
  world.Press("GameplayMenuManager.UseRevive");
  EXPECT_EQ(gm.lifes, 1) << "one tap is one revive";
  EXPECT_EQ(world.Prefs().GetInt("Lifes"), 1);
  EXPECT_EQ(Wallet(world).totalLifesToUse->Text(), "1");
  world.Step(2.0f);
  EXPECT_TRUE(GameManager::playing);
}

TEST(Wallet, MenuShowsTheBankedBalanceAgain) {
  World world;
  world.Prefs().SetInt("Coins", 10);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  PickUpCoins(world, 5);
  DieAndOpenMenu(world);
  world.Step(0.3f);
  EXPECT_FALSE(Wallet(world).coinsText->Object().ActiveSelf()) << "the run's labels hide on the death menu";
  ASSERT_TRUE(world.Press("GameplayMenuManager.Menu"));
  world.Press("GameplayMenuManager.Restart");  // locked out by the first press
  world.Step(1.0f);
  EXPECT_FALSE(GameManager::playing);
  EXPECT_TRUE(Wallet(world).coinsText->Object().ActiveSelf());
  // The counter shows the run's coins while playing and the bank in the menu, here 10 + 5.
  EXPECT_EQ(Wallet(world).coinsText->Text(), "15");
  EXPECT_TRUE(world.Gm().mainMenu->ActiveSelf());
}

TEST(Wallet, GemsAndCoinsAreSavedAtOnce) {
  World world;
  world.Begin();
  GameplayMenuManager& wallet = Wallet(world);
  wallet.PlusGems(5);
  // No profile was seeded, so the first launch has given ten gems and five more make 15.
  EXPECT_EQ(world.Prefs().GetInt("Gems"), 15);
  EXPECT_EQ(wallet.gemsText->Text(), "<sprite=0>15");
  wallet.MinusGems(3);
  EXPECT_EQ(world.Prefs().GetInt("Gems"), 12);
  wallet.PlusCoins(700);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 700);
  EXPECT_EQ(wallet.coinsText->Text(), "700");
  wallet.MinusCoins(200);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 500);
  EXPECT_EQ(wallet.totalCoinsText, 500);
  // Writes the prize to the profile alone, 500 + 50, and leaves the wallet's own field at 500.
  wallet.SaveWheelCoins(50);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 550);
  EXPECT_EQ(wallet.totalCoinsText, 500) << "the wheel's fields catch up when its prize shows";
}

// The slot is nine minus the number of digits, and never below 0. So 999 has three digits and
// takes slot 6, while 2147483647 has ten and stays at slot 0 with the nine-digit amounts. Zero
// counts as one digit, and a minus sign is not counted, so -45 takes slot 7.
struct PlaceCase {
  int amount;
  std::size_t slot;
};

class DeathMenuAmount : public testing::TestWithParam<PlaceCase> {};

TEST_P(DeathMenuAmount, MovesSidewaysByDigitCount) {
  World world;
  world.Begin();
  GameplayMenuManager& wallet = Wallet(world);
  wallet.SePtCoinsTextXPlaceDeadMenu(GetParam().amount);
  EXPECT_FLOAT_EQ(wallet.coinsText2->Position().x, wallet.posxs[GetParam().slot]->Position().x);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeathMenuAmount,
                         testing::Values(PlaceCase{0, 8}, PlaceCase{7, 8}, PlaceCase{10, 7}, PlaceCase{999, 6},
                                         PlaceCase{-45, 7}, PlaceCase{12345678, 1}, PlaceCase{123456789, 0},
                                         PlaceCase{2147483647, 0}));

TEST(Wallet, CoinIconPulsesOnAPickUp) {
  World world;
  world.Begin();
  GameplayMenuManager& wallet = Wallet(world);
  wallet.ScaleTheCoinIcon();
  // The icon grows within the call itself, before any frame has run, and is back to its normal
  // size a tenth of a second later.
  EXPECT_FLOAT_EQ(wallet.coinIcon->LocalScale().y, 1.2f);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(wallet.coinIcon->LocalScale().y, 1.0f);
}

TEST(Wallet, CoinKeyNeedsTheDevelopmentSwitch) {
  World world;
  world.Begin();
  // The key stays down through both halves of the test, so the switch is the one thing that
  // changes between them.
  world.GetScene().input.KeyDown(Key::H);
  world.Frames(3);
  EXPECT_EQ(Wallet(world).currentCoins, 0);
  {
    // The block limits how long the switch object lives. A held key gives one coin a frame, so
    // three frames inside it make three coins.
    DevelopmentKeysOn keys;
    world.Frames(3);
  }
  world.GetScene().input.KeyUp(Key::H);
  EXPECT_EQ(Wallet(world).currentCoins, 3);
}

}  // namespace
}  // namespace updraft

namespace updraft {
namespace {

// A coin already flying to the counter when the character dies arrives during the death
// animation or on the death menu; it must reach the profile, not only the screen.
TEST(LateCoins, ACoinArrivingAfterTheDeathIsBanked) {
  World world;
  ASSERT_TRUE(world.StartRun({.settle = 0.5f}));
  GameplayMenuManager& wallet = *world.Gm().gameplayMenuManager;
  wallet.addCoin();
  world.Gm().Dead();
  // The frame after the death banks the run, so coins added from here on have to reach the profile
  // by themselves.
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 1);
  wallet.addCoin();  // during the death animation
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 2);
  world.Step(2.5f);  // the death menu is open
  EXPECT_EQ(wallet.totalCoinsText, 2);
  wallet.addCoin();  // on the death menu
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 3);
  EXPECT_EQ(wallet.totalCoinsText, 3);
  // Ends the banking of late coins. The coin added next belongs to the new run, so the profile
  // stays at 3.
  wallet.ResetCoins();  // a restart starts from what was banked
  wallet.addCoin();
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 3) << "a new run's coins are banked only at its death";
}

}  // namespace
}  // namespace updraft

namespace updraft {
namespace {

// What a player (or another part of the game) does to the wallet, in order.
enum class Do { Start, Wait, PickUp, Die, OpenDeathMenu, BuyRevive, Restart, Menu, AskForShield, BuyShield,
                BuyHeadStart, PlusCoins, MinusCoins, PlusGems, MinusGems, WheelPrize };

struct Step {
  Do what;
  // Seconds for Wait and an amount for the pick-ups, balance changes and the wheel prize. The
  // other steps ignore it.
  int n = 0;
};

// One script and the profile expected after it. Coins still in the run's counter at the end are
// not part of savedCoins.
struct SavedCase {
  const char* name;
  int coins;  // the starting profile
  int gems;
  std::vector<Step> steps;
  int savedCoins;
  int savedGems;
  int savedShields = 0;
  // Leaves the launch mark out of the profile, so that the start gives its ten gems.
  bool firstLaunch = false;
};

// Plays one step of a script. An ASSERT that fails in here leaves this function and not the test,
// so the caller has to check for a fatal failure after each step.
void Perform(World& world, Step step) {
  GameplayMenuManager& wallet = Wallet(world);
  switch (step.what) {
    case Do::Start:
      ASSERT_TRUE(world.Press("GameManager.StartGame"));
      world.Step(0.5f);
      return;
    case Do::Wait: world.Step(static_cast<float>(step.n)); return;
    case Do::PickUp: PickUpCoins(world, step.n); return;
    // Stops one frame after the death instead of waiting for the menu, so that a script can put
    // steps such as a late pick-up in between.
    case Do::Die:
      world.Gm().Dead();
      world.Frames(1);
      return;
    case Do::OpenDeathMenu:
      world.Step(kToDeathMenu);
      ASSERT_TRUE(world.Gm().deadMenu->ActiveSelf());
      return;
    case Do::BuyRevive:
      ASSERT_TRUE(world.Press("GameplayMenuManager.BuyRevive"));
      world.Step(3.0f);  // the run goes on
      return;
    case Do::Restart:
      ASSERT_TRUE(world.Press("GameplayMenuManager.Restart"));
      world.Step(1.0f);
      return;
    case Do::Menu:
      ASSERT_TRUE(world.Press("GameplayMenuManager.Menu"));
      world.Step(1.0f);
      return;
    case Do::AskForShield: world.Key(Key::Space); return;
    // The press itself has to land even in the case where the coins fall short. Whether anything
    // was bought shows in the saved balances.
    case Do::BuyShield: ASSERT_TRUE(world.Press("UpgradesShopManager.BuyShieldFromOutOfShieldsMenu")); return;
    case Do::BuyHeadStart: ASSERT_TRUE(world.Press("HeadStartManager.BuyHeadStart")); return;
    case Do::PlusCoins: wallet.PlusCoins(step.n); return;
    case Do::MinusCoins: wallet.MinusCoins(step.n); return;
    case Do::PlusGems: wallet.PlusGems(step.n); return;
    case Do::MinusGems: wallet.MinusGems(step.n); return;
    case Do::WheelPrize:
      // Saving comes first and showing the prize second. The second call brings the wallet's
      // balance up to what was saved, so later changes start from the right sum.
      wallet.SaveWheelCoins(step.n);
      wallet.WheelGiveCoinsAndHideGameplayMenu(step.n);
      return;
  }
}

class WalletSaves : public testing::TestWithParam<SavedCase> {};

TEST_P(WalletSaves, WhatTheProfileHoldsAfterwards) {
  const SavedCase& c = GetParam();
  ASSERT_EQ(values::revivePrice, 120);
  ASSERT_GT(values::shieldPrice, 100) << "the shield cases bank 100 coins short of a shield";
  ASSERT_EQ(values::headStartPrice, 500);
  World world;
  world.Prefs().SetInt("Coins", c.coins);
  world.Prefs().SetInt("Gems", c.gems);
  if (!c.firstLaunch) world.Prefs().SetInt("FirstTimeLaunch", 2);
  world.Gm().NoSpawnCheck = true;
  world.Begin();
  world.Step(1.0f);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    Perform(world, c.steps[i]);
    // Later steps rely on the state the failed one should have left, so running them would only
    // add misleading failures.
    if (HasFatalFailure()) return;
  }
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), c.savedCoins);
  EXPECT_EQ(world.Prefs().GetInt("Gems"), c.savedGems);
  EXPECT_EQ(world.Prefs().GetInt("Shields"), c.savedShields);
  EXPECT_EQ(Wallet(world).gems, c.savedGems) << "the wallet holds what it saved";
}

// Where the numbers come from: a revive takes 120, so 200 + 50 ends at 130 and 100 + 50 at 30. For
// the shield paid from both, the bank gives its 100 and the run the rest, and the 50 coins left in
// the run stay unsaved. The shield out of reach has 100 + price - 101, one coin short. The head
// start leaves 520 - 500 = 20, with the run's 7 not banked. Adding 0 coins after late pick-ups
// saves the wallet's own balance, which shows that it kept up with the profile.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalletSaves,
    testing::Values(
        SavedCase{"the_first_launch_gives_ten_gems", 0, 0, {}, 0, 10, 0, true},
        SavedCase{"menu_spending_is_saved_at_once", 0, 10,
                  {{Do::PlusCoins, 700}, {Do::MinusCoins, 200}, {Do::PlusGems, 5}, {Do::MinusGems, 3}}, 500, 12},
        SavedCase{"balances_stop_at_zero", 10, 3, {{Do::MinusCoins, 50}, {Do::MinusGems, 5}}, 0, 0},
        SavedCase{"balances_stop_at_the_largest", INT_MAX - 2, INT_MAX - 1,
                  {{Do::Start}, {Do::Wait, 3}, {Do::PickUp, 5}, {Do::Die}, {Do::PlusGems, 5}}, INT_MAX, INT_MAX},
        SavedCase{"a_death_banks_the_run_once", 100, 0,
                  {{Do::Start}, {Do::PickUp, 30}, {Do::Die}, {Do::OpenDeathMenu}, {Do::Restart}, {Do::Die}},
                  130, 0},
        SavedCase{"coins_landing_after_the_death_bank_themselves", 0, 0,
                  {{Do::Start}, {Do::PickUp, 2}, {Do::Die}, {Do::PickUp, 1}, {Do::OpenDeathMenu}, {Do::PickUp, 1},
                   {Do::Menu}, {Do::PlusCoins, 0}},
                  4, 0},
        SavedCase{"a_revive_paid_from_the_bank_keeps_the_run", 200, 0,
                  {{Do::Start}, {Do::PickUp, 50}, {Do::Die}, {Do::OpenDeathMenu}, {Do::BuyRevive}, {Do::Die}},
                  130, 0},
        SavedCase{"a_revive_the_bank_cannot_cover_takes_from_the_run", 100, 0,
                  {{Do::Start}, {Do::PickUp, 50}, {Do::Die}, {Do::OpenDeathMenu}, {Do::BuyRevive}, {Do::Die}},
                  30, 0},
        SavedCase{"a_shield_from_the_bank", 400, 0, {{Do::Start}, {Do::AskForShield}, {Do::BuyShield}},
                  400 - values::shieldPrice, 0, 1},
        SavedCase{"a_shield_from_the_bank_and_the_run", 100, 0,
                  {{Do::Start}, {Do::PickUp, values::shieldPrice - 50}, {Do::AskForShield}, {Do::BuyShield}}, 0, 0, 1},
        SavedCase{"a_shield_out_of_reach_takes_nothing", 100, 0,
                  {{Do::Start}, {Do::PickUp, values::shieldPrice - 101}, {Do::AskForShield}, {Do::BuyShield}}, 100, 0, 0},
        SavedCase{"a_head_start_from_the_bank", 520, 0, {{Do::Start}, {Do::PickUp, 7}, {Do::BuyHeadStart}}, 20, 0},
        SavedCase{"the_wheel_prize_is_saved_and_the_balance_follows", 100, 0,
                  {{Do::WheelPrize, 50}, {Do::PlusCoins, 10}}, 160, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft
