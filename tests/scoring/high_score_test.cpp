/*
 * Checks the best-score marker through a whole world: it opens around the character during a run
 * and stays shut outside one. Each test stores a best, or none, before the world starts, moves the
 * marker onto the player and reads the flags of its two animators.
 */
#include "scoring/high_score.hpp"

#include <gtest/gtest.h>

#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

HighScore& Marker(World& world) {
  return *world.Gm().scoreSystem->highScore;
}

// Puts the marker on the character; the overlap is seen at the next physics step.
void MoveMarkerOntoPlayer(World& world) {
  // The marker starts 0.4 to the side so that the later x check proves it snapped to the
  // character. Placed at the same x, it would pass without any move.
  const Vec3 at = world.Player().Object().Position();
  Marker(world).Object().SetPosition({at.x + 0.4f, at.y, 0});
  world.Frames(2);
}

TEST(HighScoreMarker, WithNoBestItStaysOutOfView) {
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  world.Step(2.0f);
  const Vec3 at = Marker(world).Object().Position();
  EXPECT_FLOAT_EQ(at.x, -20);
  EXPECT_FLOAT_EQ(at.y, 0);
  EXPECT_FALSE(Marker(world).left->GetBool("left"));
}

TEST(HighScoreMarker, ReachedDuringARunItOpensAroundTheCharacter) {
  World world;
  world.Prefs().SetInt("HighScore", 40);
  ASSERT_TRUE(world.StartRun(kQuietRun));
  MoveMarkerOntoPlayer(world);
  HighScore& marker = Marker(world);
  EXPECT_TRUE(marker.left->GetBool("left"));
  EXPECT_TRUE(marker.right->GetBool("right"));
  EXPECT_NEAR(marker.Object().Position().x, world.Player().Object().Position().x, 1e-4f);
  world.Step(0.6f);
  EXPECT_EQ(marker.left->CurrentState(), "open");
}

TEST(HighScoreMarker, ReachedOutsideARunItDoesNothing) {
  World world;
  world.Prefs().SetInt("HighScore", 40);
  world.Begin();
  world.Step(1.0f);
  ASSERT_FALSE(GameManager::playing);
  MoveMarkerOntoPlayer(world);
  EXPECT_FALSE(Marker(world).left->GetBool("left"));
  EXPECT_FALSE(Marker(world).right->GetBool("right"));
}

}  // namespace
}  // namespace updraft
