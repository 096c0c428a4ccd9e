/*
 * Drives the prize wheel inside a running game world: opening it, spinning it, leaving it and
 * taking a spin through an advert. The fixture starts a world from a seed; the tests then advance
 * it by seconds or frames and read the outcome from scene objects, the game manager and the saved
 * preferences. A wheel has to be opened before it is started, and has to stop before its prize can
 * be compared. The advert case at the end builds its own world, because its timer must be saved
 * before the game begins.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game_flow/game_manager.hpp"
#include "platform/services/pref_store.hpp"
#include "rewards/wheel.hpp"
#include "rewards/wheel_slot.hpp"
#include "rewards/wheel_timer_manager.hpp"
#include "scene/scene_values.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

class WheelTest : public testing::Test {
 protected:
  // The default seed lets TEST_F build the fixture without arguments, while WheelSpin passes its
  // own.
  explicit WheelTest(std::uint64_t seed = 1) : world(World::Options{.seed = seed}) {}
  void SetUp() override {
    world.Begin();
    world.Step(1.0f);
    gm = &world.Gm();
    wheel = gm->wheel2;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use both pointers
    // unchecked.
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(gm->wheelReady) << "a fresh profile's wheel is ready at once";
  }
  void Open() {
    gm->BringWheel();
    world.Step(0.6f);
    ASSERT_TRUE(gm->wheel->ActiveInHierarchy());
    ASSERT_FALSE(gm->cantPress);
  }
  // Steps until a slot stops the wheel; false after a minute of spinning.
  bool SpinUntilStopped() {
    // The stop flag is tested before each frame, so no frame runs after the stop and callers see
    // the wheel exactly where it was decided.
    for (int frame = 0; frame < 3600 && !wheel->stop; ++frame) world.Frames(1);
    return wheel->stop;
  }
  // Finds the slot nearest the arrow tip by squared x/y distance, which orders like the true
  // distance; depth is ignored. Gives -1 if the scene has no slots.
  int PrizeUnderTheArrow() {
    const Vec3 tip = world.Object("wheelArrowTip")->Position();
    float best = std::numeric_limits<float>::max();
    int prize = -1;
    std::vector<WheelSlot*> slots;
    world.GetScene().FindAll(slots);
    for (WheelSlot* slot : slots) {
      const Vec3 d = slot->Object().Position() - tip;
      const float distance = d.x * d.x + d.y * d.y;
      if (distance < best) {
        best = distance;
        prize = slot->prize;
      }
    }
    return prize;
  }

  // The prize written on the sector the arrow points at.
  int SectorUnderTheArrow() {
    // Works from the objects prize0 to prize7 and the prize table instead of the WheelSlot
    // components, so it checks the sectors independently of PrizeUnderTheArrow.
    const Vec3 tip = world.Object("wheelArrowTip")->Position();
    float best = std::numeric_limits<float>::max();
    int prize = -1;
    for (int i = 0; i < 8; ++i) {
      const Vec3 d = world.Object("prize" + std::to_string(i))->Position() - tip;
      if (d.x * d.x + d.y * d.y < best) {
        best = d.x * d.x + d.y * d.y;
        prize = values::wheelPrizes[i];
      }
    }
    return prize;
  }

  World world;
  GameManager* gm = nullptr;
  Wheel* wheel = nullptr;
};

// Each seed spins up to its own speed for its own time.
class WheelSpin : public WheelTest, public testing::WithParamInterface<std::uint64_t> {
 protected:
  // GetParam() is static and the parameter is set before the fixture is built, so it can be read
  // while the first base is still being constructed.
  WheelSpin() : WheelTest(GetParam()) {}
};

TEST_P(WheelSpin, TheSlotAtTheArrowDecidesAndThePrizeIsSavedBeforeThePanel) {
  Open();
  const int coinsBefore = world.Prefs().GetInt("Coins");
  ASSERT_TRUE(world.Press("Wheel.StartWheel"));
  EXPECT_FALSE(world.Object("wheelBtn")->ActiveSelf());
  EXPECT_FALSE(world.Object("exitWheelBtn")->ActiveSelf());
  ASSERT_TRUE(SpinUntilStopped());
  EXPECT_LT(wheel->num, Wheel::kCrawlSpeed);
  // Has to be compared before any further step, since the wheel may still creep on until it rests.
  EXPECT_EQ(wheel->prize2, PrizeUnderTheArrow());
  EXPECT_EQ(world.Prefs().GetInt("Coins"), coinsBefore + wheel->prize2) << "saved the moment it is decided";
  EXPECT_EQ(world.Prefs().GetInt("Wheel"), 1);
  // The two steps bracket the panel's opening: still hidden 4.3 s after the stop, showing by 4.5
  // s.
  world.Step(4.3f);
  EXPECT_EQ(SectorUnderTheArrow(), wheel->prize2) << "the wheel comes to rest on the sector that won";
  EXPECT_FALSE(gm->deadMenu->ActiveSelf());
  world.Step(0.2f);
  EXPECT_TRUE(gm->deadMenu->ActiveSelf());
  EXPECT_TRUE(gm->wheelS5->ActiveSelf());
  EXPECT_FALSE(gm->wheelS1->ActiveSelf());
  EXPECT_TRUE(gm->continueBtn->ActiveSelf());
  EXPECT_FALSE(gm->deadMenuBtnsWithLife->ActiveSelf());
  EXPECT_FALSE(gm->deadMenuBtnsWithoutLife->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Seeds, WheelSpin, testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(WheelTest, OpeningTheWheelPaysNothingUntilItSpins) {
  Open();
  // Longer than the 4.5 s within which a stopped wheel shows its panel.
  world.Step(6.0f);
  EXPECT_FALSE(wheel->stop);
  EXPECT_FALSE(gm->deadMenu->ActiveSelf());
  EXPECT_EQ(world.Prefs().GetInt("Coins"), 0);
}

TEST_F(WheelTest, AFreeSpinRestartsTheTimerAndASecondPressStartsNothing) {
  Open();
  // Called directly, because a press on the button hides it and a second press could not reach
  // StartWheel that way.
  wheel->StartWheel();
  wheel->StartWheel();
  EXPECT_EQ(world.Prefs().GetInt("Wheel"), 1);
  EXPECT_FALSE(world.GetScene().Find<WheelTimerManager>()->wheelReady);
  // No frame runs between the spin and this check, so the saved text can be compared exactly with
  // the current local time.
  EXPECT_EQ(world.Prefs().GetString("LastWheel"), Clock::FormatTicks(Clock(world).LocalTicks()));
}

TEST_F(WheelTest, AnAdvertSpinLeavesTheTimerAlone) {
  // An arbitrary marker: a restarted timer would overwrite it.
  world.Prefs().SetString("LastWheel", "12345");
  gm->BringWheelAfterAd();
  world.Frames(2);
  EXPECT_TRUE(wheel->spin) << "started at the end of the frame it opened in";
  EXPECT_EQ(world.Prefs().GetString("LastWheel"), "12345");
  EXPECT_FALSE(wheel->wheelAfterAd);
}

TEST_F(WheelTest, LeavingWithoutASpinKeepsTheWheelReady) {
  Open();
  ASSERT_TRUE(world.Press("GameManager.FromWheelToMenuWithoutPrize"));
  // The return takes two stages: after 0.6 s the menu shows but input is still locked, and after
  // 1.2 s it is free.
  world.Step(0.6f);
  EXPECT_TRUE(gm->mainMenu->ActiveSelf());
  EXPECT_FALSE(gm->wheel->ActiveSelf());
  EXPECT_TRUE(gm->cantPress) << "the character is still coming back";
  world.Step(0.6f);
  EXPECT_FALSE(gm->cantPress);
  EXPECT_TRUE(gm->wheelReady);
  EXPECT_FLOAT_EQ(world.Player().Object().Position().y, PlayerController::kParkedY);
}

TEST_F(WheelTest, AfterThePrizeTheDeathMenuIsWholeAgainAndTheWheelWaits) {
  Open();
  wheel->StartWheel();
  ASSERT_TRUE(SpinUntilStopped());
  // Just past the 4.5 s by which the panel is up, so its button can be pressed.
  world.Step(4.6f);
  ASSERT_TRUE(world.Press("GameManager.FromWheelToMenu"));
  world.Step(1.2f);
  EXPECT_FALSE(gm->deadMenu->ActiveSelf());
  EXPECT_TRUE(gm->wheelS1->ActiveSelf());
  EXPECT_FALSE(gm->wheelS5->ActiveSelf());
  EXPECT_FALSE(gm->continueBtn->ActiveSelf());
  // Unlike leaving without a spin, a used spin leaves the wheel not ready.
  EXPECT_FALSE(gm->wheelReady);
  EXPECT_TRUE(gm->mainMenu->ActiveSelf());
  EXPECT_FALSE(gm->cantPress);
}

}  // namespace
}  // namespace updraft

namespace updraft {
namespace {

// While the free spin waits, one advert spin a cycle: the badge shows when an advert is ready,
// the spin leaves the saved timer alone, and the badge goes once it is used.
TEST(WheelAdvert, OneAdvertSpinWhileTheFreeSpinWaits) {
  World world;
  // The saved start lies 60 seconds before the fake clock's starting time, so the free spin is
  // still waiting when the game loads.
  const std::string started = Clock::FormatTicks(FakeClock::kDefaultStart - 60 * Clock::kTicksPerSecond);
  world.Prefs().SetString("LastWheel", started);
  world.Begin();
  world.Step(1.5f);
  GameManager& gm = world.Gm();
  ASSERT_FALSE(gm.wheelReady);
  ASSERT_TRUE(gm.wheelAd->ActiveSelf()) << "a rewarded advert is ready from the start";
  ASSERT_TRUE(world.Press("GameManager.BringWheel"));
  world.Step(1.0f);
  EXPECT_EQ(Ads(world).ShownCount("rewardedVideo"), 1);
  EXPECT_TRUE(gm.wheel->ActiveSelf());
  // Either sign of movement is accepted, so the check does not depend on which phase the spin has
  // reached after one second.
  EXPECT_TRUE(gm.wheel2->spin || gm.wheel2->num > 0) << "the extra spin starts by itself";
  EXPECT_EQ(world.Prefs().GetInt("WatchedAdAfterWheel"), 1);
  EXPECT_FALSE(gm.wheelAd->ActiveSelf());
  EXPECT_EQ(world.Prefs().GetString("LastWheel"), started);
}

}  // namespace
}  // namespace updraft
