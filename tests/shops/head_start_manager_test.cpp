#include "shops/head_start_manager.hpp"

#include <gtest/gtest.h>

#include "audio_ui/audio_manager.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "scene/scene_values.hpp"
#include "world.hpp"

namespace updraft {
namespace {

constexpr int kPrice = values::headStartPrice;

// The offer open at the start of a run, for a profile with these coins and head starts.
class OfferOpen : public testing::Test {
 protected:
  void Open(int coins, int headStarts) {
    world.Prefs().SetInt("Coins", coins);
    world.Prefs().SetInt("HeadStarts", headStarts);
    world.Step(1.0f);
    ASSERT_TRUE(world.Press("GameManager.StartGame"));
    world.Step(0.22f);
    ASSERT_TRUE(gm().headStartMenu->ActiveSelf()) << "the offer opens 0.2 s after play";
  }
  // A real tap (press and release) on a button of the offer, where it is on screen now.
  void TapOn(SceneObject& button) {
    world.Step(0.35f);  // the panel has popped up and stands still
    const Vec3 at = world.GetScene().mainCamera->WorldToViewport(button.Position());
    world.Tap({at.x, at.y});
  }

  GameManager& gm() { return world.Gm(); }
  HeadStartManager& offer() { return *gm().headStartManager; }

  World world;
};

TEST_F(OfferOpen, TheBarRunsOutAfterTwoSecondsAndDeclines) {
  Open(0, 1);
  EXPECT_TRUE(offer().downFill);
  EXPECT_FLOAT_EQ(offer().step, HeadStartManager::kBarRise / 2);
  world.Step(1.0f);
  EXPECT_NEAR(offer().barPlacey, HeadStartManager::kBarRise / 2, 0.01f);
  EXPECT_NEAR(offer().bar->LocalPosition().y, offer().barPlacey, 1e-6f);
  world.Step(0.95f);
  EXPECT_TRUE(offer().downFill);
  EXPECT_FALSE(offer().cantPress);
  world.Step(0.1f);
  EXPECT_FALSE(offer().downFill);
  EXPECT_TRUE(offer().cantPress);
  EXPECT_EQ(gm().headStarts, 1);
  world.Step(0.75f);
  EXPECT_FALSE(gm().headStartMenu->ActiveSelf());
  EXPECT_FLOAT_EQ(offer().bar->LocalPosition().y, offer().saveBarPlacey) << "the bar is put back for the next run";
}

TEST_F(OfferOpen, NoHeadStartStoredShowsTheBuyButtonWithTheBankedCoins) {
  Open(kPrice + 20, 0);
  EXPECT_TRUE(offer().buyBtn->ActiveSelf());
  EXPECT_FALSE(offer().useBtn->ActiveSelf());
  EXPECT_EQ(offer().headStartsText->Text(), "x0");
  const SceneObject* total = world.Object("headstartTotalCoins");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->Get<TextLabel>()->Text(), std::to_string(kPrice + 20));
}

// Needs the wallet: the price comes out of the banked coins.
TEST_F(OfferOpen, BuyingPaysFromTheBankAndNeverStoresTheHeadStart) {
  Open(kPrice + 20, 0);
  gm().gameplayMenuManager->currentCoins = 0;
  ASSERT_TRUE(world.Press("HeadStartManager.BuyHeadStart"));
  EXPECT_TRUE(gm().audioManager->StillPlaying("cash"));
  EXPECT_TRUE(offer().buy);
  EXPECT_TRUE(offer().cantPress);
  EXPECT_EQ(gm().gameplayMenuManager->totalCoinsText, 20);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 20);
  EXPECT_EQ(gm().headStarts, 0);
  EXPECT_EQ(world.Prefs().GetInt("HeadStarts"), 0);
  world.Step(0.6f);
  EXPECT_FALSE(gm().pauseBtn->ActiveSelf());
}

TEST_F(OfferOpen, BuyingWithTooFewCoinsTakesNothingAndTheSameTapDeclines) {
  Open(kPrice, 0);
  gm().gameplayMenuManager->totalCoinsText = kPrice - 1;  // spent elsewhere since the offer opened
  TapOn(*offer().buyBtn);
  EXPECT_FALSE(offer().buy);
  EXPECT_TRUE(offer().cantPress) << "the tap declined the offer";
  EXPECT_EQ(gm().gameplayMenuManager->totalCoinsText, kPrice - 1);
  EXPECT_FALSE(world.Player().headStartBoost);
}

TEST_F(OfferOpen, TappingTheUseButtonUsesItBeforeTheTapCanDecline) {
  Open(0, 2);
  TapOn(*offer().useBtn);
  EXPECT_TRUE(offer().buy);
  EXPECT_EQ(gm().headStarts, 1);
  EXPECT_EQ(world.Prefs().GetInt("HeadStarts"), 1);
}

TEST_F(OfferOpen, TheOfferIsAnsweredOnce) {
  Open(0, 2);
  ASSERT_TRUE(world.Press("HeadStartManager.UseHeadStart"));
  world.Press("HeadStartManager.UseHeadStart");
  offer().PlayExitAnim();
  EXPECT_EQ(gm().headStarts, 1);
  world.Step(0.3f);
  world.Tap({0.5f, 0.12f});
  EXPECT_TRUE(offer().buy);
  EXPECT_EQ(gm().headStarts, 1);
}

}  // namespace
}  // namespace updraft
