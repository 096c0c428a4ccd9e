/*
 * Checks the coins page of the shop: its advert button follows whether a rewarded advert is ready,
 * and its packs have working buttons and spots for the purchase shower. The scripted advert
 * service sets readiness and counts the adverts shown, while button presses go through the world
 * by operation name.
 */
#include "shops/coins_shop_manager.hpp"

#include <gtest/gtest.h>

#include "audio_ui/button.hpp"
#include "monetisation/ad_manager.hpp"
#include "monetisation/purchaser.hpp"
#include "scoring/death_menu_world.hpp"
#include "shops/shop_world.hpp"

namespace updraft {
namespace {

TEST(CoinsShop, TheAdvertButtonIsLockedUntilAnAdvertIsReady) {
  World world;
  Ads(world).SetReady("rewardedVideo", false);
  ASSERT_TRUE(OpenCoinsPage(world));
  AdManager& ads = *world.Gm().adManager;
  ASSERT_NE(ads.storeAdLocked, nullptr);
  EXPECT_TRUE(ads.storeAdLocked->ActiveInHierarchy());
  EXPECT_TRUE(ads.storeAdBtn->dontPlayAnim);
  EXPECT_TRUE(ads.storeAdBtn->dontPlaySOund);
  ASSERT_TRUE(world.Press("AdManager.ShowAdFromCoinsShop"));
  // The press itself succeeds, as the button exists. These frames give an advert time to appear,
  // so a count of 0 means the lock held it back.
  world.Frames(4);
  EXPECT_EQ(Ads(world).ShownCount("rewardedVideo"), 0) << "a locked button shows nothing";

  Ads(world).SetReady("rewardedVideo", true);
  // The page is already open when readiness changes, so the lock must be refreshed while it is
  // shown, not just on opening.
  world.Frames(2);
  EXPECT_FALSE(ads.storeAdLocked->ActiveInHierarchy());
  EXPECT_FALSE(ads.storeAdBtn->dontPlayAnim);
  ASSERT_TRUE(world.Press("AdManager.ShowAdFromCoinsShop"));
  world.Frames(4);
  EXPECT_EQ(Ads(world).ShownCount("rewardedVideo"), 1);
  EXPECT_TRUE(world.Gm().coinsShop->ActiveSelf()) << "the page stays open under the advert";
}

// Each pack's button buys its own product, and its picture is where its shower starts.
TEST(CoinsShop, EveryPackHasItsButtonAndItsBurstSpot) {
  World world;
  ASSERT_TRUE(OpenCoinsPage(world));
  const Purchaser& purchaser = *world.Object("Purchaser")->Get<Purchaser>();
  for (const char* operation : {"Purchaser.Buy7500Coins", "Purchaser.Buy45000Coins", "Purchaser.Buy180000Coins",
                                "Purchaser.Buy500000Coins", "Purchaser.Buy25Gems", "Purchaser.Buy300Gems"})
    EXPECT_TRUE(world.Press(operation)) << operation;
  // Indexes 0 to 3 lie on this page and must be visible. Index 4 belongs to another menu, so only
  // its presence is checked.
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(purchaser.coinPositions[i], nullptr) << i;
    EXPECT_TRUE(purchaser.coinPositions[i]->ActiveInHierarchy()) << i;
  }
  ASSERT_NE(purchaser.gemsPositions[1], nullptr);
  ASSERT_NE(purchaser.gemsPositions[2], nullptr);
  // A smaller y is lower on the page, which tells the two gem spots apart.
  EXPECT_LT(purchaser.gemsPositions[2]->Position().y, purchaser.gemsPositions[1]->Position().y);
  EXPECT_NE(purchaser.coinPositions[4], nullptr) << "the out-of-coins menu keeps its own";
}

}  // namespace
}  // namespace updraft
