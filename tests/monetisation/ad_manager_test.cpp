/*
 * Plays scripted adverts through the ad manager and checks what each purpose earns for each
 * result. Show brings the scene to the offer, scripts the result and then starts the advert, in
 * that order, since the result applies to the next advert shown. The test body lets the advert run
 * and compares the bank, the profile's counts, the menus and the log with the case. The plain
 * tests cover readiness, the locked shop button and adverts refused while a menu moves.
 */
#include "monetisation/ad_manager.hpp"

#include <gtest/gtest.h>

#include "audio_ui/button.hpp"
#include "monetisation/ad_timer_manager.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/log.hpp"
#include "scene/scene_values.hpp"
#include "scoring/death_menu_world.hpp"
#include "shops/buy_something_pooling.hpp"

namespace updraft {
namespace {

AdManager& Manager(World& world) {
  return *world.Gm().adManager;
}

// A scripted advert starts one frame after it is shown and ends the next; the reward lands a
// frame after that.
void WatchTheAdvert(World& world) {
  // Start, end and reward take three frames, so four leave one to spare.
  world.Frames(4);
}

// The third death of a launch offers the image advert; a fourth offers nothing.
void OpenTheThirdDeathMenu(World& world) {
  ASSERT_TRUE(world.StartRun(kQuietRun));
  // The first two deaths are restarted; the third leaves its menu open with the offer on it.
  DieAndRestart(world);
  DieAndRestart(world);
  DieAndOpenMenu(world);
}

TEST(AdManager, InitialisesTheServiceAndHearsItsReadiness) {
  World world;
  world.Begin();
  EXPECT_TRUE(Ads(world).IsInitialized());
  EXPECT_EQ(values::adGameId.size(), 7u);
  // The service is initialised as soon as the scene begins, but its readiness reaches the manager
  // only with the next frame. Tests that show an advert from the main menu therefore run one frame
  // first.
  EXPECT_FALSE(Manager(world).rewardedAdReady);
  world.Frames(1);
  EXPECT_TRUE(Manager(world).rewardedAdReady);
  EXPECT_TRUE(Manager(world).picAdReady);
}

// What an advert is shown for: the death menu's offers and revive, or the main menu's wheel,
// gems and chest (a rewarded advert with no purpose flag set is a coin offer).
enum class Purpose { ImageOffer, FirstCoinOffer, CoinOffer, Revive, Wheel, Gem, Chest };

// One advert and what must follow from it. The coins are added to the balance held just before the
// advert, while the two seen counts are totals, as the profile starts without any. An image offer
// that was shown but not taken does not count, so the first coin offer expects imageSeen 0.
struct AdvertCase {
  const char* name;
  Purpose purpose;
  AdResult result;
  int coins;         // paid into the bank
  int imageSeen;     // the profile's count of image adverts afterwards
  int rewardedSeen;  // and of rewarded ones watched to the end
  bool revived;
};

// CoinOffer is left out although its button belongs to the death menu: this test shows that advert
// straight from the main menu.
bool FromTheDeathMenu(Purpose p) {
  return p == Purpose::ImageOffer || p == Purpose::FirstCoinOffer || p == Purpose::Revive;
}

class AdvertResult : public testing::TestWithParam<AdvertCase> {
 protected:
  // Brings the scene to where the advert is offered, scripts its result and shows it.
  void Show(const AdvertCase& c) {
    // Saved before the scene is brought up, so that the bank is not empty and a payment has to add
    // to it rather than just overwrite it.
    world.Prefs().SetInt("Coins", 20);
    if (FromTheDeathMenu(c.purpose)) {
      OpenTheDeathMenu(c.purpose);
    } else {
      world.Begin();
      world.Frames(1);
    }
    // An ASSERT in the setup leaves only the function it stands in. Without this check the advert
    // would be shown in a scene that never reached its offer.
    if (testing::Test::HasFatalFailure()) return;
    // Read after the setup, so that whatever the runs and deaths did to the bank stays out of the
    // sum.
    coinsBefore = world.Prefs().GetInt("Coins");
    Ads(world).SetNextResult(c.result);
    ShowFor(c.purpose);
  }

  void OpenTheDeathMenu(Purpose p) {
    // A revive needs no particular death, so the first one will do.
    if (p == Purpose::Revive) {
      ASSERT_TRUE(world.StartRun(kQuietRun));
      DieAndOpenMenu(world);
      return;
    }
    OpenTheThirdDeathMenu(world);
    if (p == Purpose::ImageOffer) {
      ASSERT_EQ(OfferShown(world), "image");
      return;
    }
    // The first rewarded offer comes four deaths after the image one, once the wait is over.
    ASSERT_TRUE(world.Press("GameplayMenuManager.Restart"));
    world.Step(0.8f);
    // Deaths 4 to 6 are restarted and the seventh opens the menu, four after the image offer at
    // the third.
    for (int death = 4; death <= 6; ++death) DieAndRestart(world);
    // Ends the timer's wait directly; the deaths alone would not bring the offer while it runs.
    world.GetScene().Find<AdTimerManager>()->AdReady();
    DieAndOpenMenu(world);
    ASSERT_EQ(OfferShown(world), "rewarded50");
    ASSERT_TRUE(Manager(world).coins50);
  }

  // Starts the advert by its button, through the wallet or on the manager itself. The purpose
  // flags are checked before any frame runs, while the advert is still pending.
  void ShowFor(Purpose p) {
    GameManager& gm = world.Gm();
    AdManager& ads = Manager(world);
    switch (p) {
      case Purpose::ImageOffer:
        ASSERT_TRUE(world.Press("GameplayMenuManager.PicAdMoney"));
        EXPECT_TRUE(ads.watchedVid);
        return;
      case Purpose::FirstCoinOffer:
        ASSERT_TRUE(world.Press("GameplayMenuManager.AdMoney"));
        return;
      case Purpose::Revive:
        Wallet(world).AdRevive();
        EXPECT_TRUE(ads.adForRevive);
        return;
      case Purpose::CoinOffer:
        // No button is pressed here, so the test locks the menus itself. Otherwise the later check
        // that the advert unlocks them would prove nothing.
        gm.cantPress = true;
        ads.ShowRewardedAd();
        return;
      case Purpose::Wheel:
        gm.cantPress = true;
        ads.ShowWheelAd();
        EXPECT_TRUE(ads.watchWheelAd);
        return;
      case Purpose::Gem:
        // The menus must not be locked beforehand here: the gem and chest adverts are refused
        // while cantPress is set, and set it themselves.
        ads.ShowGemAd();
        EXPECT_TRUE(ads.gemAd);
        EXPECT_TRUE(gm.cantPress) << "the main menu stays put while the advert shows";
        return;
      case Purpose::Chest:
        ads.ShowChestAd();
        EXPECT_TRUE(ads.chestAd);
        EXPECT_TRUE(gm.cantPress);
        return;
    }
  }

  // The death menu's button for a coin offer, hidden once it has paid.
  SceneObject* OfferButton(Purpose p) {
    // Purposes without a coin button give nullptr. The caller asks only for cases that pay coins,
    // and each of those has a button.
    if (p == Purpose::ImageOffer) return world.Gm().picAdForMoneyBtn;
    if (p == Purpose::FirstCoinOffer) return world.Gm().adForMoneyBtn50;
    if (p == Purpose::CoinOffer) return world.Gm().adForMoneyBtn;
    return nullptr;
  }

  World world;
  int coinsBefore = 0;
};

TEST_P(AdvertResult, GrantsWhatItsPurposeAndResultEarn) {
  const AdvertCase& c = GetParam();
  Show(c);
  if (HasFatalFailure()) return;
  WatchTheAdvert(world);
  GameManager& gm = world.Gm();
  GameplayMenuManager& wallet = Wallet(world);
  const bool image = c.purpose == Purpose::ImageOffer;
  // The saved bank and the amount the wallet holds are checked separately, since a payment must
  // reach both.
  EXPECT_EQ(world.Prefs().GetInt("Coins"), coinsBefore + c.coins);
  EXPECT_EQ(wallet.totalCoinsText, coinsBefore + c.coins);
  EXPECT_EQ(world.Prefs().GetInt("ImageAdsSeen"), c.imageSeen);
  EXPECT_EQ(world.Prefs().GetInt("RewardedAdsSeen"), c.rewardedSeen);
  const bool spin = c.purpose == Purpose::Wheel && c.result == AdResult::Finished;
  EXPECT_EQ(world.Prefs().GetInt("WatchedAdAfterWheel"), spin ? 1 : 0)
      << "a wheel advert watched to the end, and only that, grants its one extra spin";
  if (!image) {
    EXPECT_FALSE(gm.cantPress) << "the menus work again whatever the result";
  }
  // An image advert logs its own line whatever its result, and not "FINISHED" even when watched to
  // the end; that word belongs to rewarded adverts.
  EXPECT_EQ(world.GetLog().Contains("RegularAdFinished"), image);
  EXPECT_EQ(world.GetLog().Contains("FINISHED"), c.result == AdResult::Finished && !image);
  EXPECT_EQ(gm.getCoinsMenu->ActiveSelf(), c.coins > 0);
  // Image adverts pay as well, but without the shower of coins.
  const bool rewardedCoins = c.coins > 0 && !image;
  EXPECT_EQ(world.Object("BuySomethingPooling")->Get<BuySomethingPooling>()->IsSequenceRunning("ShootCoins"),
            rewardedCoins)
      << "coins from a rewarded advert shower from the death menu's amount";
  if (c.coins > 0) {
    EXPECT_EQ(wallet.coinsToGetText->Text(), "x" + std::to_string(c.coins));
    EXPECT_FALSE(OfferButton(c.purpose)->ActiveSelf()) << "an offer pays once";
    EXPECT_FALSE(wallet.cantPress2) << "the death menu's buttons answer again";
  }
  // The check above reads only the coins menu's own flag. With the death menu open its parents
  // show too, so here it must really be visible.
  if (FromTheDeathMenu(c.purpose)) {
    EXPECT_EQ(gm.getCoinsMenu->ActiveInHierarchy(), c.coins > 0);
  }
  // Only a revive has more to come: the return to the run takes time, and after a skipped or
  // failed advert the same two seconds must leave the death menu up.
  if (c.purpose != Purpose::Revive) return;
  world.Step(2.0f);
  EXPECT_EQ(gm.justGotRevived, c.revived);
  EXPECT_EQ(GameManager::playing, c.revived);
  EXPECT_EQ(gm.deadMenu->ActiveSelf(), !c.revived);
}

// The amounts come from the scene's values, so the table below follows when they change.
constexpr int kImage = values::coinsForImageAd;
constexpr int kFirst = values::coinsForFirstRewardedAd;
constexpr int kRewarded = values::coinsForRewardedAd;
constexpr AdResult kFinished = AdResult::Finished;
constexpr AdResult kSkipped = AdResult::Skipped;
constexpr AdResult kFailed = AdResult::Failed;

// An image advert pays even when closed early; a rewarded one only when watched to the end.
INSTANTIATE_TEST_SUITE_P(
    Results, AdvertResult,
    testing::Values(AdvertCase{"imageFinished", Purpose::ImageOffer, kFinished, kImage, 1, 0, false},
                    AdvertCase{"imageSkipped", Purpose::ImageOffer, kSkipped, kImage, 1, 0, false},
                    AdvertCase{"imageFailed", Purpose::ImageOffer, kFailed, kImage, 1, 0, false},
                    AdvertCase{"firstCoinOfferFinished", Purpose::FirstCoinOffer, kFinished, kFirst, 0, 1, false},
                    AdvertCase{"firstCoinOfferSkipped", Purpose::FirstCoinOffer, kSkipped, 0, 0, 0, false},
                    AdvertCase{"firstCoinOfferFailed", Purpose::FirstCoinOffer, kFailed, 0, 0, 0, false},
                    AdvertCase{"coinOfferFinished", Purpose::CoinOffer, kFinished, kRewarded, 0, 1, false},
                    AdvertCase{"coinOfferSkipped", Purpose::CoinOffer, kSkipped, 0, 0, 0, false},
                    AdvertCase{"coinOfferFailed", Purpose::CoinOffer, kFailed, 0, 0, 0, false},
                    AdvertCase{"reviveFinished", Purpose::Revive, kFinished, 0, 0, 1, true},
                    AdvertCase{"reviveSkipped", Purpose::Revive, kSkipped, 0, 0, 0, false},
                    AdvertCase{"reviveFailed", Purpose::Revive, kFailed, 0, 0, 0, false},
                    AdvertCase{"wheelFinished", Purpose::Wheel, kFinished, 0, 0, 1, false},
                    AdvertCase{"wheelSkipped", Purpose::Wheel, kSkipped, 0, 0, 0, false},
                    AdvertCase{"wheelFailed", Purpose::Wheel, kFailed, 0, 0, 0, false},
                    AdvertCase{"gemFinished", Purpose::Gem, kFinished, 0, 0, 1, false},
                    AdvertCase{"gemSkipped", Purpose::Gem, kSkipped, 0, 0, 0, false},
                    AdvertCase{"gemFailed", Purpose::Gem, kFailed, 0, 0, 0, false},
                    AdvertCase{"chestFinished", Purpose::Chest, kFinished, 0, 0, 1, false},
                    AdvertCase{"chestSkipped", Purpose::Chest, kSkipped, 0, 0, 0, false},
                    AdvertCase{"chestFailed", Purpose::Chest, kFailed, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdManager, UsedUpRewardedAdvertsLockTheShopButton) {
  World world;
  world.Begin();
  SceneObject& lock = world.GetScene().CreateObject("storeAdLocked");
  SceneObject& shopAd = world.GetScene().CreateObject("storeAdBtn");
  AdManager& ads = Manager(world);
  // Handed over before the first frame, because that is when the manager hears of the ready advert
  // and unlocks the button.
  ads.storeAdLocked = &lock;
  ads.storeAdBtn = &shopAd.Add<Button>();
  world.Frames(1);
  EXPECT_FALSE(lock.ActiveSelf()) << "a ready advert unlocks the button";
  EXPECT_FALSE(ads.storeAdBtn->dontPlayAnim);
  ads.ShowRewardedAd();
  // Withdrawn only after the advert is shown: this one still plays, but no other is ready behind
  // it.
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
  // Makes the adverts ready, so that cantPress alone can be what holds them back.
  world.Frames(1);
  world.Gm().cantPress = true;
  Manager(world).ShowGemAd();
  Manager(world).ShowChestAd();
  // A refused advert must not leave its flag behind, or the next rewarded advert would be taken
  // for a gem or chest one.
  EXPECT_FALSE(Manager(world).gemAd);
  EXPECT_FALSE(Manager(world).chestAd);
  EXPECT_EQ(Ads(world).ShownCount("rewardedVideo"), 0);
}

}  // namespace
}  // namespace updraft
