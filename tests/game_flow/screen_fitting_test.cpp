/*
 * Checks how the game refits its layout to the screen's shape and to a notch. Each test reads or
 * compares object positions around World::Begin, which is where the fitting is applied, so a
 * design position has to be read before that call. Screens of 9:16 are the reference at which
 * nothing moves. Taller ones grow the view upwards, and a notch lowers the top display.
 */
#include <gtest/gtest.h>

#include <string>

#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "world.hpp"

namespace updraft {
namespace {

TEST(ScreenFitting, ANineBySixteenScreenMovesNothing) {
  World world(World::Options{.width = 1080, .height = 1920});
  const float spawnerY = world.Object("newSpawnSystem")->Position().y;
  world.Begin();
  EXPECT_FLOAT_EQ(world.Gm().gap, 0.0f);
  EXPECT_FLOAT_EQ(world.GetScene().mainCamera->orthographicSize, 5.0f);
  EXPECT_FLOAT_EQ(world.Object("newSpawnSystem")->Position().y, spawnerY);
}

TEST(ScreenFitting, ATallPhoneKeepsTheWidthAndGrowsTheHeight) {
  World world(World::Options{.width = 1080, .height = 2340});
  const float spawnerY = world.Object("newSpawnSystem")->Position().y;
  const float menusY = world.Object("menus")->LocalPosition().y;
  world.Begin();
  GameManager& gm = world.Gm();
  // The half height grows with the aspect ratio: 5 * 2340 / 1920 = 6.09375. The gap is the excess
  // over 5, so 1.09375, and the spawner rises by twice that.
  EXPECT_FLOAT_EQ(world.GetScene().mainCamera->orthographicSize, 6.09375f);
  EXPECT_FLOAT_EQ(gm.gap, 1.09375f);
  EXPECT_FLOAT_EQ(gm.cameraUpInDifferentScreenRatio, 1.09375f);
  EXPECT_FLOAT_EQ(world.Object("newSpawnSystem")->Position().y - spawnerY, 2.1875f);
  EXPECT_FLOAT_EQ(world.Object("menus")->LocalPosition().y - menusY, 1.09375f);  // against the view
  // The bottom edge of the view stays where the layout expects it.
  EXPECT_NEAR(world.GetScene().mainCamera->ScreenToWorld({540, 0, 0}).y, -5.0f, 1e-4f);
}

struct NotchCase {
  const char* name;
  int width;
  int height;
  int notchPixels;
};

class Notch : public testing::TestWithParam<NotchCase> {};

// The display drops by the notch's whole depth in the units the camera draws with, so that it
// hangs from the safe area's top as it hangs from the screen's top without a notch.
TEST_P(Notch, LowersTheTopDisplayByItsWholeDepth) {
  const NotchCase& c = GetParam();
  World plain(World::Options{.width = c.width, .height = c.height});
  plain.Begin();
  const float plainY = plain.Object("newTopGameplayMenu")->Position().y;

  // The safe area's top is counted from the bottom of the screen, hence height minus notch. At
  // 1080 by 1920 a unit is 1920 / 10 = 192 pixels, so 96 pixels lower the display by 0.5. The
  // half-size window has 96 pixels to a unit, and the same notch costs a whole unit.
  World notched(World::Options{.width = c.width, .height = c.height, .safeAreaTop = c.height - c.notchPixels});
  notched.Begin();
  const Camera& camera = *notched.GetScene().mainCamera;
  const float depth = static_cast<float>(c.notchPixels) / camera.PixelsPerUnit();
  EXPECT_NEAR(notched.Object("newTopGameplayMenu")->Position().y, plainY - depth, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, Notch,
                         testing::Values(NotchCase{"nine_by_sixteen", 1080, 1920, 96},
                                         NotchCase{"small_window", 540, 960, 96},
                                         NotchCase{"tall_phone", 1080, 2340, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenFitting, NoNotchLeavesTheTopDisplayAtTheTopEdge) {
  World plain(World::Options{.width = 1080, .height = 1920});
  // Read before Begin, so this is the position the scene was laid out with.
  const float designY = plain.Object("newTopGameplayMenu")->Position().y;
  plain.Begin();
  EXPECT_FLOAT_EQ(plain.Object("newTopGameplayMenu")->Position().y, designY);
  EXPECT_FLOAT_EQ(designY, 5.0f);
}

}  // namespace
}  // namespace updraft
