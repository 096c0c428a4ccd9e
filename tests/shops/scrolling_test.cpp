/*
 * Drives the coins page's list with synthetic drags and checks where the list stops, which rows it
 * hides and whether a buy button under the finger still fires. The tests that drag open the page
 * first, then let DragHeld feed one gesture step per frame while a callback samples the state
 * before the release. Sampling there matters because the release clears the buy block and starts
 * the glide back. Afterwards the world is stepped until the list has settled.
 */
#include "shops/scrolling.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "monetisation/purchaser.hpp"
#include "platform/input/gesture.hpp"
#include "platform/services/log.hpp"
#include "scene/scene_values.hpp"
#include "shops/shop_world.hpp"

namespace updraft {
namespace {

// Turns world units into a fraction of the viewport's height: a drag of 0.6 units moves the finger
// by 0.06.
constexpr float kUnitsPerViewport = 10.0f;

Scrolling& CoinsList(World& world) { return *world.Object("listArea")->Get<Scrolling>(); }

Purchaser& ThePurchaser(World& world) { return *world.Object("Purchaser")->Get<Purchaser>(); }

float ListY(World& world) { return CoinsList(world).list->LocalPosition().y; }

// A drag held `moves` frames, calling `held` after each frame before the release.
template <class Held>
void DragHeld(World& world, Vec2 from, float units, int moves, Held&& held) {
  const Screen& screen = world.Host().GetServices().screen;
  Gesture drag = Gesture::Drag(Gesture::ViewportToPixels(from, screen),
                               Gesture::ViewportToPixels({from.x, from.y + units / kUnitsPerViewport}, screen), moves);
  // The finger is down for moves + 1 steps, so 6 moves give 7 calls of `held`; the step after the
  // loop is the release.
  for (int part = 0; part < moves + 1; ++part) {
    drag.Step(world.GetScene().input);
    world.Frames(1);
    held();
  }
  drag.Step(world.GetScene().input);
  world.Frames(1);
}

struct TapDrag {
  const char* name;
  float units;
  bool bought;
};

class BuyAfterADrag : public testing::TestWithParam<TapDrag> {};

TEST_P(BuyAfterADrag, OnlyAShortDragStillBuys) {
  const TapDrag& c = GetParam();
  World world;
  ASSERT_TRUE(OpenCoinsPage(world));
  SceneObject& buy = *world.Object("pack7500")->FindChild("buyBtn");
  // Gathered over all held frames, since the flag is down again by the end and a single late read
  // would miss it.
  bool blocked = false;
  DragHeld(world, ViewportOf(world, buy), c.units, 6,
           [&] { blocked = blocked || ThePurchaser(world).cantPressBuy; });
  world.Frames(2);
  EXPECT_EQ(world.GetLog().Contains("Purchasing product asychronously: 'buy7500coins'"), c.bought);
  EXPECT_EQ(blocked, !c.bought);
  EXPECT_FALSE(ThePurchaser(world).cantPressBuy) << "the release lifts the block";
}

// The limit between a tap and a scroll lies above 0.12 units and no higher than 0.5, in both
// directions.
INSTANTIATE_TEST_SUITE_P(Drags, BuyAfterADrag,
                         testing::Values(TapDrag{"still", 0.0f, true}, TapDrag{"short_up", 0.12f, true},
                                         TapDrag{"short_down", -0.12f, true}, TapDrag{"long_up", 0.6f, false},
                                         TapDrag{"long_down", -0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PastEnd {
  const char* name;
  float units;
  float held;  // where the list stops while held
  float rest;  // where it glides to after the release
};

class DragPastTheEnd : public testing::TestWithParam<PastEnd> {};

TEST_P(DragPastTheEnd, StopsAtTheBoundAndGlidesBack) {
  const PastEnd& c = GetParam();
  World world;
  ASSERT_TRUE(OpenCoinsPage(world));
  // Both start far outside the list's range, so the first sample replaces them.
  float lowest = 100;
  float highest = -100;
  DragHeld(world, {0.3f, 0.45f}, c.units, 20, [&] {
    lowest = std::min(lowest, ListY(world));
    highest = std::max(highest, ListY(world));
  });
  // An upward drag raises the list, so its highest sample is the bound; a downward one is judged
  // by the lowest.
  EXPECT_NEAR(c.units > 0 ? highest : lowest, c.held, 1e-4f);
  world.Step(1.0f);
  EXPECT_NEAR(ListY(world), c.rest, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ends, DragPastTheEnd,
                         testing::Values(PastEnd{"past_the_top", -4.0f, -Scrolling::kOverscroll, 0.0f},
                                         PastEnd{"past_the_bottom", 5.0f, values::coinsListYBottom + Scrolling::kOverscroll, values::coinsListYBottom}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scrolling, RowsScrolledUnderTheHeaderHideAndComeBack) {
  World world;
  ASSERT_TRUE(OpenCoinsPage(world));
  Scrolling& list = CoinsList(world);
  bool checked = false;
  DragHeld(world, {0.3f, 0.3f}, 3.0f, 10, [&] {
    // Frames before the list arrives at 3.0 are skipped; `checked` proves that at least one frame
    // was not.
    if (std::abs(ListY(world) - 3.0f) > 1e-3f) return;
    checked = true;
    EXPECT_FALSE(list.hideFirst->ActiveSelf());
    EXPECT_FALSE(list.hideSecond->ActiveSelf());
    EXPECT_TRUE(list.hideThird->ActiveSelf());
  });
  EXPECT_TRUE(checked) << "the drag held the list at 3.0";
  world.Step(1.0f);
  ASSERT_NEAR(ListY(world), values::coinsListYBottom, 0.01f) << "back at the list's end";
  EXPECT_TRUE(list.hideFirst->ActiveSelf()) << "back under 1.4 it shows again";
  EXPECT_TRUE(list.hideSecond->ActiveSelf());
  EXPECT_TRUE(list.hideThird->ActiveSelf());
}

TEST(Scrolling, ReopeningThePageStartsAtTheTop) {
  World world;
  ASSERT_TRUE(OpenCoinsPage(world));
  DragHeld(world, {0.3f, 0.3f}, 1.0f, 6, [] {});
  world.Step(0.5f);
  // Without a list that is really scrolled, the zero at the end would prove nothing.
  ASSERT_GT(ListY(world), 0.5f);
  ASSERT_TRUE(world.Press("CoinsShopManager.CloseShop"));
  world.Step(1.5f);
  ASSERT_TRUE(world.Press("GameManager.BringCoinsShop"));
  world.Frames(2);
  EXPECT_FLOAT_EQ(ListY(world), 0.0f);
}

}  // namespace
}  // namespace updraft
