#include <gtest/gtest.h>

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
  EXPECT_FLOAT_EQ(world.GetScene().mainCamera->orthographicSize, 6.09375f);
  EXPECT_FLOAT_EQ(gm.gap, 1.09375f);
  EXPECT_FLOAT_EQ(gm.cameraUpInDifferentScreenRatio, 1.09375f);
  EXPECT_FLOAT_EQ(world.Object("newSpawnSystem")->Position().y - spawnerY, 2.1875f);
  EXPECT_FLOAT_EQ(world.Object("menus")->LocalPosition().y - menusY, 1.09375f);  // against the view
  // The bottom edge of the view stays where the layout expects it.
  EXPECT_NEAR(world.GetScene().mainCamera->ScreenToWorld({540, 0, 0}).y, -5.0f, 1e-4f);
}

TEST(ScreenFitting, ANotchLowersTheTopDisplay) {
  World plain(World::Options{.width = 1080, .height = 1920});
  const float designY = plain.Object("newTopGameplayMenu")->Position().y;
  plain.Begin();
  EXPECT_FLOAT_EQ(plain.Object("newTopGameplayMenu")->Position().y, designY);

  World notched(World::Options{.width = 1080, .height = 1920, .safeAreaTop = 1824});
  notched.Begin();
  EXPECT_FLOAT_EQ(notched.Object("newTopGameplayMenu")->Position().y, 1824.0f / 1920.0f * 5.0f);
}

}  // namespace
}  // namespace updraft
