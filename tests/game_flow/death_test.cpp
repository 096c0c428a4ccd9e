/*
 * Kills the player again and again in a built scene and checks which advert, if any, a death
 * offers. Saved values and advert readiness are set before StartRun; after it, a test either goes
 * through the whole death menu or calls DieQuickly, which reads the offer one frame after the
 * death. Two things decide the outcome here: how many deaths have passed since the last offer, and
 * the wait held by the timer, which tests end by hand with AdReady.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetisation/ad_manager.hpp"
#include "monetisation/ad_timer_manager.hpp"
#include "scene/scene_values.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

AdTimerManager& Timer(World& world) {
  return *world.GetScene().Find<AdTimerManager>();
}

// The decision is taken at the moment of death, so counting deaths needs no whole menu.
std::string DieQuickly(World& world) {
  GameManager::playing = true;  // each death ends a run; only a run can end
  world.Gm().Dead();
  world.Frames(1);
  return OfferShown(world);
}

TEST(DeathMenuOffer, FirstOfferIsAnImageAdvertAtTheThirdDeath) {
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  DieAndRestart(world);
  EXPECT_EQ(OfferShown(world), "none");
  DieAndRestart(world);
  DieAndOpenMenu(world);
  EXPECT_EQ(OfferShown(world), "image");
  GameManager& gm = world.Gm();
  EXPECT_FALSE(gm.adTimerReady);
  EXPECT_EQ(gm.timesDieBeforeAd, 3);
  EXPECT_EQ(gm.timesDieBeforeAd2, 0);
  EXPECT_EQ(Timer(world).minutesToWait, values::adMinutesToWait + 1) << "each offer makes the next wait longer";
  EXPECT_TRUE(world.Prefs().HasKey("LastAdTime"));
  EXPECT_TRUE(gm.picAdForMoneyBtn->ActiveInHierarchy());
}

TEST(DeathMenuOffer, KindsAlternateBeginningWithTheImage) {
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  std::vector<std::pair<int, std::string>> offers;
  for (int death = 1; death <= 18; ++death) {
    // With the wait ended before each death, the count of deaths alone decides when an offer
    // comes.
    Timer(world).AdReady();  // the wait is over each time
    const std::string offer = DieQuickly(world);
    if (offer != "none") offers.emplace_back(death, offer);
  }
  // The gaps add up as 3, 3 + 4 = 7, 7 + 5 = 12 and 12 + 6 = 18, so the loop ends exactly on the
  // fourth offer.
  const std::vector<std::pair<int, std::string>> expected = {
      {3, "image"}, {7, "rewarded50"}, {12, "image"}, {18, "rewarded"}};
  EXPECT_EQ(offers, expected) << "three deaths, then four more, five more, six more";
}

TEST(DeathMenuOffer, OnlyImageAdvertsWhenNoRewardedOneIsReady) {
  World world;
  Ads(world).SetReady("rewardedVideo", false);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  std::vector<std::string> offers;
  for (int death = 1; death <= 7; ++death) {
    Timer(world).AdReady();
    const std::string offer = DieQuickly(world);
    if (offer != "none") offers.push_back(offer);
  }
  // Deaths three and seven still make the offers; the seventh, rewarded50 in the alternation
  // above, falls back to an image.
  EXPECT_EQ(offers, (std::vector<std::string>{"image", "image"}));
}

TEST(DeathMenuOffer, AWaitThatHasNotRunOutOnlyLetsTheCountGrow) {
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  for (int death = 1; death <= 3; ++death) DieQuickly(world);
  ASSERT_FALSE(world.Gm().adTimerReady) << "the third death made an offer";
  // The seventh death would be due by count, but the wait is still running. The count is kept, so
  // the tenth death offers as soon as the wait ends.
  for (int death = 4; death <= 9; ++death) EXPECT_EQ(DieQuickly(world), "none");
  Timer(world).AdReady();
  EXPECT_EQ(DieQuickly(world), "rewarded50");
}

TEST(DeathMenuOffer, NoOfferForFiftyDeathsAfterAPurchase) {
  World world;
  world.Prefs().SetInt("SSS", 1);
  world.Prefs().SetInt("GamesBeforeLastSSS", 0);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  // These 49 deaths go far past the usual three, so it is the purchase that holds the offer back.
  for (int death = 1; death < 50; ++death) ASSERT_EQ(DieQuickly(world), "none") << "death " << death;
  EXPECT_EQ(world.Prefs().GetInt("GamesBeforeLastSSS"), 49);
  EXPECT_EQ(DieQuickly(world), "image") << "the fiftieth death since the purchase may offer again";
}

}  // namespace
}  // namespace updraft
