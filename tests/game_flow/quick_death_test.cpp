#include <gtest/gtest.h>

#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

constexpr Vec2 kAwayFromButtons{0.5f, 0.5f};

class QuickDeath : public testing::TestWithParam<float> {};

// The death animation lasts 1.9 s whatever the character's own pop does at 0.9 s: a tap at any
// moment of it opens the menu 0.3 s later, and only once.
TEST_P(QuickDeath, ATapDuringTheDeathAnimationOpensTheMenuThreeTenthsLater) {
  const float tapAfter = GetParam();
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  GameManager& gm = world.Gm();
  gm.Dead();
  world.Step(tapAfter);
  ASSERT_FALSE(gm.deadMenu->ActiveSelf());
  world.Tap(kAwayFromButtons);
  world.Frames(1);  // the controller reads the tap the frame after the release
  EXPECT_TRUE(gm.quickdie) << "the tap was taken";
  world.Step(0.25f);
  EXPECT_FALSE(gm.deadMenu->ActiveSelf()) << "not before 0.3 s";
  world.Step(0.1f);
  EXPECT_TRUE(gm.deadMenu->ActiveSelf());
  world.Step(2.5f);
  EXPECT_FALSE(gm.quickdie) << "the slower death sequence saw the tap and stopped";
  EXPECT_TRUE(gm.deadMenu->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(TapMoments, QuickDeath, testing::Values(0.1f, 0.85f, 1.0f, 1.5f, 1.8f));

TEST(QuickDeath, ATapOnTheOpenMenuIsNoSecondQuickDeath) {
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  DieAndOpenMenu(world);
  world.Tap(kAwayFromButtons);
  world.Frames(1);
  EXPECT_FALSE(world.Gm().quickdie);
}

}  // namespace
}  // namespace updraft
