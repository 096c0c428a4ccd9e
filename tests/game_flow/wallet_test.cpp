#include <gtest/gtest.h>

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
  int profileAfter;
  int runAfter;
};

class ReviveWithCoins : public testing::TestWithParam<ReviveCase> {};

TEST_P(ReviveWithCoins, PaysFromTheBankFirstAndBanksTheRestOnce) {
  const ReviveCase& c = GetParam();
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
  world.Step(1.0f);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), c.profileAfter);
  EXPECT_EQ(wallet.totalCoinsText, c.profileAfter);
  EXPECT_EQ(wallet.currentCoins, c.runAfter);
  EXPECT_EQ(wallet.coinsText->Text(), std::to_string(c.runAfter));
  EXPECT_FALSE(world.Gm().deadMenu->ActiveSelf());

  world.Step(2.0f);
  DieAndOpenMenu(world);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), c.profileAfter + c.runAfter) << "the second death banks the rest once";
  EXPECT_FALSE(world.Gm().deadMenuBtnsWithLife->ActiveSelf()) << "one revive a run";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviveWithCoins,
                         testing::Values(ReviveCase{"bank_short_of_the_price", 100, 50, 0, 30},
                                         ReviveCase{"bank_covers_the_price", 200, 50, 80, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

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
  EXPECT_EQ(Wallet(world).coinsText->Text(), "15");
  EXPECT_TRUE(world.Gm().mainMenu->ActiveSelf());
}

TEST(Wallet, GemsAndCoinsAreSavedAtOnce) {
  World world;
  world.Begin();
  GameplayMenuManager& wallet = Wallet(world);
  wallet.PlusGems(5);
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
  wallet.SaveWheelCoins(50);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 550);
  EXPECT_EQ(wallet.totalCoinsText, 500) << "the wheel's fields catch up when its prize shows";
}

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
  EXPECT_FLOAT_EQ(wallet.coinIcon->LocalScale().y, 1.2f);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(wallet.coinIcon->LocalScale().y, 1.0f);
}

TEST(Wallet, CoinKeyNeedsTheDevelopmentSwitch) {
  World world;
  world.Begin();
  world.GetScene().input.KeyDown(Key::H);
  world.Frames(3);
  EXPECT_EQ(Wallet(world).currentCoins, 0);
  {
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
  wallet.ResetCoins();  // a restart starts from what was banked
  wallet.addCoin();
  world.Frames(1);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 3) << "a new run's coins are banked only at its death";
}

}  // namespace
}  // namespace updraft
