/*
 * Follows the gem advert from its badge through the reward scene and back to the main menu, and
 * the same offer made on the coins page. The reward lands in two steps: the profile gets the gems
 * and the new timer stamp in one frame, and the wallet's balance follows with the burst.
 * FramesUntilSaved stops between the two, which lets a test look at that gap, spend gems in it or
 * close the game there.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "monetisation/ad_manager.hpp"
#include "monetisation/purchaser.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/pref_store.hpp"
#include "rewards/gem_timer_manager.hpp"
#include "scoring/death_menu_world.hpp"
#include "world.hpp"

namespace updraft {
namespace {

constexpr int kStartGems = 10;  // a fresh profile's gift

GemTimerManager& Gems(World& world) { return *world.GetScene().Find<GemTimerManager>(); }

// Frames until the advert has ended and paid: the frame that saves the gems.
int FramesUntilSaved(World& world, int gems) {
  // Runs single frames so as to stop at the very one that saves; a longer step could run on into
  // the burst. The count starts at 1, so any success is above 0, and -1 after 600 frames means the
  // gems never came.
  for (int frame = 1; frame <= 600; ++frame) {
    world.Frames(1);
    if (world.Prefs().GetInt(keys::Gems) == gems) return frame;
  }
  return -1;
}

class GemReward : public testing::Test {
 protected:
  void SetUp() override {
    world.Begin();
    world.Step(1.5f);
    // A fatal failure in SetUp keeps the test body from running, so each test can count on the gem
    // offer being up.
    ASSERT_TRUE(Gems(world).gemReady) << "a fresh profile's gems are due at once";
    ASSERT_TRUE(world.Gm().gemAd->ActiveSelf()) << "an advert is ready, so the gem badge shows";
    ASSERT_FALSE(world.Gm().chestAd->ActiveSelf());
  }

  World world;
};

TEST_F(GemReward, TheGemsAreSavedWithTheNewTimerAndCountedWithTheBurst) {
  ASSERT_TRUE(world.Press("AdManager.ShowGemAd"));
  EXPECT_TRUE(world.Gm().cantPress) << "the menu stays put under the advert";
  ASSERT_GT(FramesUntilSaved(world, kStartGems + 2), 0);
  EXPECT_TRUE(world.Prefs().HasKey(keys::LastAdGem)) << "saved in the same frame as the gems";
  EXPECT_FALSE(Gems(world).gemReady);
  // The second of slack allows for a countdown that has already begun to run.
  EXPECT_GE(Gems(world).SecondsLeft(), Gems(world).hoursToWait * 3600 - 1) << "a full wait from now";
  EXPECT_EQ(Wallet(world).gems, kStartGems) << "the balance waits for the burst";
  EXPECT_FALSE(world.Gm().cantPress);

  world.Step(0.2f);
  EXPECT_TRUE(world.Gm().gemAfterAdMenu->ActiveSelf());
  EXPECT_FALSE(world.Gm().mainMenu->ActiveSelf());
  EXPECT_TRUE(world.Gm().chestAd->ActiveSelf()) << "the next offer is the chest";
  EXPECT_FALSE(world.Gm().gemAd->ActiveSelf());
  world.Step(0.6f);
  EXPECT_EQ(Wallet(world).gems, kStartGems + 2);
  // The burst must not pay into the profile again: 10 gems and 2 make 12, where a second payment
  // would show 14.
  EXPECT_EQ(world.Prefs().GetInt(keys::Gems), kStartGems + 2) << "counted once";
}

TEST_F(GemReward, ATapLeavesOnlyOnceTheGemsAreCounted) {
  ASSERT_TRUE(world.Press("AdManager.ShowGemAd"));
  ASSERT_GT(FramesUntilSaved(world, kStartGems + 2), 0);
  world.Step(0.3f);
  // The press itself goes through, as the button is there, but the scene must ignore it. The two
  // seconds that follow show that the tap is not merely put off until the burst has paid.
  ASSERT_TRUE(world.Press("Purchaser.CloseGemsAfterAd"));
  world.Step(2.0f);
  EXPECT_TRUE(world.Gm().gemAfterAdMenu->ActiveSelf()) << "too early: the burst has not paid yet";

  // With this step 6.3 seconds have passed since the gems were saved, well past the 4.5 the hint
  // needs.
  world.Step(4.0f);
  EXPECT_TRUE(world.Gm().tap->ActiveSelf()) << "the hint comes 4.5 s after the gems";
  ASSERT_TRUE(world.Press("Purchaser.CloseGemsAfterAd"));
  EXPECT_FALSE(world.Gm().tap->ActiveSelf());
  // The menus are locked again for the way back, and let go once the main menu is there.
  EXPECT_TRUE(world.Gm().cantPress);
  world.Step(1.2f);
  EXPECT_FALSE(world.Gm().gemAfterAdMenu->ActiveSelf());
  EXPECT_TRUE(world.Gm().mainMenu->ActiveSelf());
  EXPECT_FALSE(world.Gm().cantPress) << "the way back lets go of the menus";
}

TEST_F(GemReward, ASkippedAdvertGrantsNothingAndFreesTheMenu) {
  // Scripted before the press, because it applies to the next advert shown.
  Ads(world).SetNextResult(AdResult::Skipped);
  ASSERT_TRUE(world.Press("AdManager.ShowGemAd"));
  world.Step(3.0f);
  EXPECT_EQ(world.Prefs().GetInt(keys::Gems), kStartGems);
  // No stamp means no new wait: the gems stay due and the player can try again.
  EXPECT_FALSE(world.Prefs().HasKey(keys::LastAdGem));
  EXPECT_TRUE(Gems(world).gemReady);
  EXPECT_FALSE(world.Gm().cantPress);
  EXPECT_FALSE(world.Gm().gemAfterAdMenu->ActiveSelf());
}

// A badge pressed while a move runs shows nothing; the move goes on undisturbed.
TEST_F(GemReward, ABadgePressedDuringAMoveShowsNoAdvert) {
  ASSERT_TRUE(world.Press("GameManager.BringSettings"));
  ASSERT_TRUE(world.Gm().cantPress);
  // Called on the manager directly, so the refusal has to come from there and not from a button
  // that does not answer.
  world.Gm().adManager->ShowGemAd();
  world.Gm().adManager->ShowChestAd();
  world.Step(2.0f);
  EXPECT_EQ(Ads(world).ShownCount("rewardedVideo"), 0);
  EXPECT_TRUE(world.Gm().settingsMenu->ActiveSelf());
  EXPECT_EQ(world.Prefs().GetInt(keys::Gems), kStartGems);
}

// Spent while the scene shows, the gems already saved stay saved.
TEST_F(GemReward, ASpendBeforeTheBurstKeepsTheSavedGems) {
  ASSERT_TRUE(world.Press("AdManager.ShowGemAd"));
  ASSERT_GT(FramesUntilSaved(world, kStartGems + 2), 0);
  // The wallet still holds 10 while the profile already has 12. The spend must leave 10 - 3 + 2 =
  // 9 saved; writing just the wallet's 7 would lose the two gems from the advert.
  Wallet(world).MinusGems(3);
  EXPECT_EQ(world.Prefs().GetInt(keys::Gems), kStartGems - 3 + 2);
  world.Step(1.0f);
  // The burst brings the wallet from 7 up to the 9 already saved, and the profile stays as it is.
  EXPECT_EQ(Wallet(world).gems, kStartGems - 3 + 2);
  EXPECT_EQ(world.Prefs().GetInt(keys::Gems), kStartGems - 3 + 2);
}

// Closed in the scene, the game comes back with the gems and the timer waiting.
TEST_F(GemReward, AGameClosedDuringTheSceneKeepsTheGemsAndTheWait) {
  ASSERT_TRUE(world.Press("AdManager.ShowGemAd"));
  ASSERT_GT(FramesUntilSaved(world, kStartGems + 2), 0);
  // A second world with the first one's profile plays the part of the restarted game. The number
  // and text entries are enough, as they hold the gems and the timer's stamp.
  World again;
  for (const PrefEntry& e : world.Prefs().Entries()) {
    if (e.type == PrefType::Int) again.Prefs().SetInt(e.key, e.intValue);
    if (e.type == PrefType::String) again.Prefs().SetString(e.key, e.stringValue);
  }
  again.Begin();
  again.Step(1.0f);
  EXPECT_EQ(Wallet(again).gems, kStartGems + 2);
  EXPECT_FALSE(Gems(again).gemReady);
  EXPECT_TRUE(again.Gm().chestAd->ActiveSelf());
}

// The first two flags set the scene, the last two say which reward screen must take the page's
// place. With both of those false, the page stays open.
struct CoinsPageCase {
  const char* name;
  bool gemsDue;
  bool advertReady;
  bool opensGems;   // the gem scene after the advert
  bool opensChest;  // the chest screen after the advert
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CoinsPageCase& c, std::ostream* out) { *out << c.name; }

class CoinsPageAdvert : public testing::TestWithParam<CoinsPageCase> {};

// The coins page's advert offers what the main menu offers, and shows it in its picture.
TEST_P(CoinsPageAdvert, OffersWhatTheMainMenuOffers) {
  const CoinsPageCase& c = GetParam();
  World world;
  // A stamp one minute old leaves the gems waiting; with no stamp they are due at once. It has to
  // be saved before the scene begins, when the timer reads it.
  if (!c.gemsDue)
    world.Prefs().SetString(keys::LastAdGem, Clock::FormatTicks(FakeClock::kDefaultStart - 60 * Clock::kTicksPerSecond));
  Ads(world).SetReady("rewardedVideo", c.advertReady);
  world.Begin();
  world.Step(1.5f);
  GameManager& gm = world.Gm();
  // The picture follows the gem timer alone: with no advert ready the gems are still the ones
  // pictured, though pressing shows nothing.
  EXPECT_EQ(gm.upgradeGemImg->ActiveSelf(), c.gemsDue);
  EXPECT_EQ(gm.upgradeChestImg->ActiveSelf(), !c.gemsDue);
  ASSERT_TRUE(world.Press("GameManager.BringCoinsShop"));
  world.Step(1.0f);
  ASSERT_TRUE(world.Press("AdManager.ShowAdFromCoinsShop"));
  // Long enough for the advert to end and for the reward screen to replace the page.
  world.Step(3.0f);
  EXPECT_EQ(Ads(world).ShownCount("rewardedVideo"), c.advertReady ? 1 : 0);
  EXPECT_EQ(gm.gemAfterAdMenu->ActiveSelf(), c.opensGems);
  EXPECT_EQ(gm.chest->ActiveSelf(), c.opensChest);
  EXPECT_EQ(gm.coinsShop->ActiveSelf(), !c.opensGems && !c.opensChest) << "a reward screen takes the page's place";
  EXPECT_EQ(world.Prefs().GetInt(keys::Gems), kStartGems + (c.opensGems ? 2 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinsPageAdvert,
                         testing::Values(CoinsPageCase{"gems_due", true, true, true, false},
                                         CoinsPageCase{"gems_waiting", false, true, false, true},
                                         CoinsPageCase{"no_advert", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft
