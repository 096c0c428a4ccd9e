/*
 * Feeds pointer presses, moves and releases to a running game and checks how they are told apart
 * as taps, double taps and swipes. A drag longer than the threshold moves the character one column
 * as soon as it is reached, without waiting for the release. A release below the threshold is a
 * tap, and two taps within half a second make a double tap. The results are read right after the
 * frame that sets them, since a double tap lasts for one frame only.
 */
#include "player/swipe.hpp"

#include <gtest/gtest.h>

#include "game_flow/game_manager.hpp"
#include "player/player_controller.hpp"
#include "player/player_world.hpp"
#include "world.hpp"

namespace updraft {
namespace {

constexpr float kSize = 40;  // a round threshold, so "exactly the threshold" is exact

class SwipeRun : public testing::Test {
 protected:
  // The threshold normally follows the screen width, so it is replaced once the run has started
  // and the Swipe object exists.
  void SetUp() override {
    ASSERT_TRUE(world.StartRun(kEmptyRun));
    swipe = world.Gm().swipe;
    ASSERT_NE(swipe, nullptr);
    swipe->size = kSize;
  }

  World world;
  Swipe* swipe = nullptr;
};

// One drag in pixels, with the column it should lead to from the middle and whether its release
// counts as a tap.
struct DragCase {
  const char* name;
  Vec2 delta;
  float placex;
  bool realTap;
};

class SwipeDrag : public SwipeRun, public testing::WithParamInterface<DragCase> {};

TEST_P(SwipeDrag, DecidesByLengthAndBySideAlone) {
  const DragCase& c = GetParam();
  // Ends with the release frame, so realTap is read before another frame can change it.
  DragBy(world, kOpenCourse, c.delta);
  EXPECT_FLOAT_EQ(world.Player().placex, c.placex);
  EXPECT_EQ(swipe->realTap, c.realTap);  // the release frame's verdict
  EXPECT_FALSE(swipe->isDraging);
}

// The length is taken over both axes but the side from x alone: 120 pixels straight up count as
// right, and a single pixel to the left turns the same drag into a left one. At exactly 40 pixels
// it is neither tap nor swipe, 39 is a tap and 41 a swipe.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeDrag,
                         testing::Values(DragCase{"exactly_the_threshold_is_neither", {kSize, 0}, 0, false},
                                         DragCase{"just_under_is_a_tap", {kSize - 1, 0}, 0, true},
                                         DragCase{"longer_right_is_a_swipe", {kSize + 1, 0}, 1.5f, false},
                                         DragCase{"longer_left_is_a_swipe", {-kSize - 1, 0}, -1.5f, false},
                                         DragCase{"straight_up_counts_as_right", {0, 3 * kSize}, 1.5f, false},
                                         DragCase{"straight_down_counts_as_right", {0, -3 * kSize}, 1.5f, false},
                                         DragCase{"up_and_a_little_left_is_left", {-1, 3 * kSize}, -1.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeRun, SwipesAtOnceWithoutWaitingForTheRelease) {
  Input& input = world.GetScene().input;
  input.PointerDown(kOpenCourse);
  world.Frames(1);
  // 45 pixels is past the threshold of 40, so the column changes while the pointer is still down.
  input.PointerMove(kOpenCourse + Vec2{kSize + 5, 0});
  world.Frames(1);
  EXPECT_FLOAT_EQ(world.Player().placex, 1.5f);
  EXPECT_FALSE(swipe->isDraging);
  input.PointerMove(kOpenCourse + Vec2{4 * kSize, 0});  // the same press never moves twice
  world.Frames(3);
  input.PointerUp(kOpenCourse + Vec2{4 * kSize, 0});
  world.Frames(1);
  EXPECT_FLOAT_EQ(world.Player().placex, 1.5f);
}

TEST_F(SwipeRun, BoostKeepsThePressTrackedWithoutMoving) {
  world.Player().boost = true;
  Input& input = world.GetScene().input;
  input.PointerDown(kOpenCourse);
  world.Frames(1);
  input.PointerMove(kOpenCourse + Vec2{2 * kSize, 0});
  world.Frames(2);
  EXPECT_FLOAT_EQ(world.Player().placex, 0);
  // The drag is twice the threshold but isn't used up as a swipe, so it stays open until the
  // release.
  EXPECT_TRUE(swipe->isDraging);
  input.PointerUp(kOpenCourse + Vec2{2 * kSize, 0});
  world.Frames(1);
  EXPECT_FALSE(swipe->isDraging);
}

TEST_F(SwipeRun, AQuickTapInsideOneFrameIsStillATap) {
  Input& input = world.GetScene().input;
  input.PointerDown(kOpenCourse);
  // Both events arrive before a frame runs, so the press is never seen as held.
  input.PointerUp(kOpenCourse);
  world.Frames(1);
  EXPECT_TRUE(swipe->realTap);
  EXPECT_FALSE(swipe->isDraging);
}

struct TapCase {
  const char* name;
  float gap;  // seconds between the two releases
  bool doubleTap;
};

class DoubleTap : public SwipeRun, public testing::WithParamInterface<TapCase> {};

TEST_P(DoubleTap, NeedsTheSecondTapInsideHalfASecond) {
  const TapCase& c = GetParam();
  TapAt(world, kOpenCourse);
  // The second tap takes two frames up to its release, so they come off the wait. For 0.2 s that
  // is 12 - 2 = 10 frames, and the releases lie 12 frames apart.
  world.Frames(static_cast<int>(c.gap * 60) - 2);
  TapAt(world, kOpenCourse);
  EXPECT_EQ(swipe->doubleTap, c.doubleTap);
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleTap,
                         testing::Values(TapCase{"a_fifth_apart", 0.2f, true}, TapCase{"four_tenths_apart", 0.4f, true},
                                         TapCase{"six_tenths_apart", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeRun, AThirdTapSoonAfterIsAnotherDoubleTap) {
  TapAt(world, kOpenCourse);
  world.Step(0.1f);
  TapAt(world, kOpenCourse);
  EXPECT_TRUE(swipe->doubleTap);
  // The second tap closes one pair and opens the next, so the third needs only to follow it within
  // half a second.
  world.Step(0.1f);
  TapAt(world, kOpenCourse);
  EXPECT_TRUE(swipe->doubleTap);
  world.Frames(1);
  EXPECT_FALSE(swipe->doubleTap);  // it holds for one frame only
}

TEST_F(SwipeRun, FrozenDoubleTapStillOpensAndRefreshesTheWindow) {
  world.Gm().freezeDoubleTap = true;
  TapAt(world, kOpenCourse);
  world.Step(0.1f);
  TapAt(world, kOpenCourse);
  EXPECT_FALSE(swipe->doubleTap);
  EXPECT_EQ(swipe->ButtonCount, 2);
  // The second tap must start the half second again; left alone, it would have fallen to about 0.4
  // by now.
  EXPECT_GT(swipe->ButtonCooler, 0.45f);
}

TEST_F(SwipeRun, ASwipeIsNotATap) {
  DragBy(world, kOpenCourse, {2 * kSize, 0});
  world.Step(0.1f);
  DragBy(world, kOpenCourse, {-2 * kSize, 0});
  EXPECT_FALSE(swipe->realTap);
  EXPECT_FALSE(swipe->doubleTap);
  // Right and then left ends in the middle, so both drags moved the character and neither was
  // lost.
  EXPECT_FLOAT_EQ(world.Player().placex, 0);
}

TEST(Swipe, IgnoresSwipesWhileNoRunIsInProgress) {
  World world;
  // Only the menu is up, so a drag three times the threshold must leave the column alone.
  world.Begin();
  world.Step(1.0f);
  Swipe& swipe = *world.Gm().swipe;
  swipe.size = kSize;
  DragBy(world, kOpenCourse, {3 * kSize, 0});
  EXPECT_FLOAT_EQ(world.Player().placex, 0);
}

TEST(Swipe, ThresholdFollowsTheScreenWidth) {
  World narrow(World::Options{.width = 540, .height = 960});
  World wide(World::Options{.width = 1080, .height = 1920});
  const float narrowSize = narrow.GetScene().Find<Swipe>()->size;
  EXPECT_FLOAT_EQ(wide.GetScene().Find<Swipe>()->size, 2 * narrowSize);
  // Rules out a threshold of zero, which would pass the doubling check above.
  EXPECT_GT(narrowSize, 10);
}

TEST(Swipe, ASwipeDuringTheHeadStartOfferStillMoves) {
  World world;
  world.Prefs().SetInt("HeadStarts", 1);
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  // The offer blocks movement in general, and the swipe has to get through all the same.
  ASSERT_TRUE(player.disableMovement);
  world.Gm().swipe->size = kSize;
  DragBy(world, kOpenCourse, {-2 * kSize, 0});
  EXPECT_FLOAT_EQ(player.placex, -1.5f);
}

}  // namespace
}  // namespace updraft
