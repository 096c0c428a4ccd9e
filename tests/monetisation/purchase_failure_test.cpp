/*
 * Drives a refused coin purchase through a whole game world and checks the failure panel it leaves
 * behind. The fixture starts the world, lets the store come up, scripts one refusal and buys, so
 * both tests begin two frames after the purchase with the panel open. One lets the panel time out,
 * the other taps it away.
 */
#include <gtest/gtest.h>

#include "monetisation/purchaser.hpp"
#include "platform/core/scene.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/store/scripted_store_service.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// A coin pack bought from the out-of-coins menu that the store refuses.
class RefusedPurchase : public testing::Test {
 protected:
  void SetUp() override {
    world.Begin();
    world.Step(0.2f);  // the store reports its start-up
    purchaser = world.GetScene().Find<Purchaser>();
    ASSERT_NE(purchaser, nullptr);
    ASSERT_NE(purchaser->failMenu, nullptr);
    dynamic_cast<ScriptedStoreService&>(world.Host().Store()).SetNextFailure(updraft::PurchaseFailure::UserCancelled);
    purchaser->Buy7500CoinsFromOurOfCoins();
    world.Frames(2);
  }
  World world;
  Purchaser* purchaser = nullptr;
};

TEST_F(RefusedPurchase, ShowsThePanelForTwoSecondsAndGrantsNothing) {
  EXPECT_TRUE(purchaser->failMenu->ActiveSelf());
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 0);
  // Time since the purchase is 1.9 s plus the two frames of the setup; 0.2 s more passes the
  // two-second mark.
  world.Step(1.9f);
  EXPECT_TRUE(purchaser->failMenu->ActiveSelf());
  world.Step(0.2f);
  EXPECT_FALSE(purchaser->failMenu->ActiveSelf());
}

TEST_F(RefusedPurchase, ATapOnThePanelClosesItAtOnce) {
  ASSERT_TRUE(purchaser->failMenu->ActiveSelf());
  world.Tap({0.5f, 0.5f});
  EXPECT_FALSE(purchaser->failMenu->ActiveSelf());
}

}  // namespace
}  // namespace updraft
