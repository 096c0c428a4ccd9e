#include "monetisation/ad_manager.hpp"

#include <gtest/gtest.h>

#include "audio_ui/button.hpp"
#include "monetisation/ad_timer_manager.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/log.hpp"
#include "scene/scene_values.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

AdManager& Manager(World& world) {
  return *world.Gm().adManager;
}

// A scripted advert starts one frame after it is shown and ends the next; the reward lands a
// frame after that.
void WatchTheAdvert(World& world) {
  world.Frames(4);
}

// The third death of a launch offers the image advert; a fourth offers nothing.
void OpenTheThirdDeathMenu(World& world) {
  StartQuietRun(world);
  DieAndRestart(world);
  DieAndRestart(world);
  DieAndOpenMenu(world);
}

TEST(AdManager, InitialisesTheServiceAndHearsItsReadiness) {
  World world;
  world.Begin();
  EXPECT_TRUE(Ads(world).IsInitialized());
  EXPECT_EQ(values::adGameId.size(), 7u);
  EXPECT_FALSE(Manager(world).rewardedAdReady);
  world.Frames(1);
  EXPECT_TRUE(Manager(world).rewardedAdReady);
  EXPECT_TRUE(Manager(world).picAdReady);
}

TEST(AdManager, ImageAdvertPaysItsCoinsEvenWhenClosedEarly) {
  World world;
  world.Prefs().SetInt("Coins", 20);
  OpenTheThirdDeathMenu(world);
  ASSERT_EQ(OfferShown(world), "image");
  Ads(world).SetNextResult(AdResult::Skipped);
  ASSERT_TRUE(world.Press("GameplayMenuManager.PicAdMoney"));
  EXPECT_TRUE(Manager(world).watchedVid);
  WatchTheAdvert(world);
  GameplayMenuManager& wallet = Wallet(world);
  GameManager& gm = world.Gm();
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 20 + values::coinsForImageAd);
  EXPECT_EQ(wallet.totalCoinsText, 20 + values::coinsForImageAd);
  EXPECT_EQ(wallet.coinsToGetText->Text(), "x" + std::to_string(values::coinsForImageAd));
  EXPECT_FALSE(gm.picAdForMoneyBtn->ActiveSelf());
  EXPECT_TRUE(gm.getCoinsMenu->ActiveInHierarchy());
  EXPECT_FALSE(wallet.cantPress2);
  EXPECT_EQ(world.Prefs().GetInt("ImageAdsSeen"), 1);
  EXPECT_TRUE(world.GetLog().Contains("RegularAdFinished"));
}

TEST(AdManager, FirstRewardedOfferPaysTheFirstOfferCoins) {
  World world;
  OpenTheThirdDeathMenu(world);
  ASSERT_TRUE(world.Press("GameplayMenuManager.Restart"));
  world.Step(0.8f);
  for (int death = 4; death <= 6; ++death) DieAndRestart(world);
  world.GetScene().Find<AdTimerManager>()->AdReady();
  DieAndOpenMenu(world);
  ASSERT_EQ(OfferShown(world), "rewarded50");
  ASSERT_TRUE(Manager(world).coins50);
  const int before = world.Prefs().GetInt("Coins");
  ASSERT_TRUE(world.Press("GameplayMenuManager.AdMoney"));
  WatchTheAdvert(world);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), before + values::coinsForFirstRewardedAd);
  EXPECT_EQ(Wallet(world).coinsToGetText->Text(), "x" + std::to_string(values::coinsForFirstRewardedAd));
  EXPECT_FALSE(world.Gm().adForMoneyBtn50->ActiveSelf());
  EXPECT_TRUE(world.Gm().getCoinsMenu->ActiveInHierarchy());
  EXPECT_EQ(world.Prefs().GetInt("RewardedAdsSeen"), 1);
  EXPECT_TRUE(world.GetLog().Contains("FINISHED"));
}

TEST(AdManager, SkippedRewardedAdvertGrantsNothing) {
  World world;
  world.Begin();
  world.Frames(1);
  GameManager& gm = world.Gm();
  gm.cantPress = true;
  Ads(world).SetNextResult(AdResult::Skipped);
  Manager(world).ShowRewardedAd();
  WatchTheAdvert(world);
  EXPECT_FALSE(gm.cantPress) << "the menus work again whatever the result";
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 0);
  EXPECT_EQ(world.Prefs().GetInt("RewardedAdsSeen"), 0);
  EXPECT_FALSE(gm.getCoinsMenu->ActiveInHierarchy());
}

TEST(AdManager, SkippedWheelAdvertGivesNoSpin) {
  World world;
  world.Begin();
  world.Frames(1);
  GameManager& gm = world.Gm();
  gm.cantPress = true;
  Ads(world).SetNextResult(AdResult::Skipped);
  Manager(world).ShowWheelAd();
  EXPECT_TRUE(Manager(world).watchWheelAd);
  WatchTheAdvert(world);
  EXPECT_FALSE(gm.cantPress);
  EXPECT_EQ(world.Prefs().GetInt("WatchedAdAfterWheel"), 0);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 0) << "not mistaken for a coin offer";
}

TEST(AdManager, RevivingAdvertRevivesWhenWatchedToTheEnd) {
  World world;
  StartQuietRun(world);
  DieAndOpenMenu(world);
  Wallet(world).AdRevive();
  EXPECT_TRUE(Manager(world).adForRevive);
  WatchTheAdvert(world);
  world.Step(2.0f);
  EXPECT_TRUE(world.Gm().justGotRevived);
  EXPECT_TRUE(GameManager::playing);
  EXPECT_FALSE(world.Gm().deadMenu->ActiveSelf());
}

TEST(AdManager, UsedUpRewardedAdvertsLockTheShopButton) {
  World world;
  world.Begin();
  SceneObject& lock = world.GetScene().CreateObject("storeAdLocked");
  SceneObject& shopAd = world.GetScene().CreateObject("storeAdBtn");
  AdManager& ads = Manager(world);
  ads.storeAdLocked = &lock;
  ads.storeAdBtn = &shopAd.Add<Button>();
  world.Frames(1);
  EXPECT_FALSE(lock.ActiveSelf()) << "a ready advert unlocks the button";
  EXPECT_FALSE(ads.storeAdBtn->dontPlayAnim);
  ads.ShowRewardedAd();
  Ads(world).SetReady("rewardedVideo", false);
  WatchTheAdvert(world);
  EXPECT_FALSE(ads.rewardedAdReady);
  EXPECT_TRUE(lock.ActiveSelf());
  EXPECT_TRUE(ads.storeAdBtn->dontPlayAnim);
  EXPECT_TRUE(ads.storeAdBtn->dontPlaySOund);
}

TEST(AdManager, GemAndChestAdvertsWaitWhileAMenuMoves) {
  World world;
  world.Begin();
  world.Frames(1);
  world.Gm().cantPress = true;
  Manager(world).ShowGemAd();
  Manager(world).ShowChestAd();
  EXPECT_FALSE(Manager(world).gemAd);
  EXPECT_FALSE(Manager(world).chestAd);
  EXPECT_EQ(Ads(world).ShownCount("rewardedVideo"), 0);
}

}  // namespace
}  // namespace updraft
