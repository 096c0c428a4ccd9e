/*
 * Checks the camera's sideways lean, climb, reset and shake by running a whole game world and
 * reading positions back from it. The lean and follow cases start a run on an empty course, step
 * the clock and compare the camera with the character. The shake cases need no run: they start a
 * shake directly and watch its local offset over the following frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game_flow/game_manager.hpp"
#include "player/camera_controller.hpp"
#include "player/camera_shake.hpp"
#include "player/player_controller.hpp"
#include "player/player_world.hpp"
#include "world.hpp"

namespace updraft {
namespace {

struct LeanCase {
  const char* name;
  float column;
  float viewX;
};

class CameraLean : public testing::TestWithParam<LeanCase> {};

TEST_P(CameraLean, LeansALittleTowardsTheColumn) {
  const LeanCase& c = GetParam();
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  StandIn(world.Player(), c.column);
  // A full second lets the easing settle to within 0.001. The view goes a third of the way to the
  // column: 1.5 / 3 = 0.5.
  world.Step(1.0f);
  EXPECT_NEAR(world.Gm().cam->Object().Position().x, c.viewX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraLean,
                         testing::Values(LeanCase{"middle_is_centred", 0, 0}, LeanCase{"right_column", 1.5f, 0.5f},
                                         LeanCase{"left_column", -1.5f, -0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraFollow, RidesExactlyWithTheClimb) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  const PlayerController& player = world.Player();
  const CameraController& cam = *world.Gm().cam;
  for (int i = 0; i < 3; ++i) {
    world.Step(0.5f);
    // The height has no easing, so it must match after each half-second step and not just at the
    // end.
    EXPECT_FLOAT_EQ(cam.Object().Position().y, cam.upInDifferentScreenRatio + player.currentY + 2.88f - player.effectY);
  }
  // Without a real climb, the equality above would also hold for a character that stood still.
  EXPECT_GT(player.currentY, PlayerController::kParkedY + 4);
}

TEST(CameraFollow, FollowsAThirdOfTheCharacterDuringABoost) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  player.boost = true;
  world.Tilt(0.4f);
  world.Step(0.1f);
  const float x = player.Object().Position().x;
  // Makes sure the tilt has moved the character, since at x = 0 a camera that ignored it would
  // pass too.
  ASSERT_GT(x, 0.3f);
  EXPECT_FLOAT_EQ(world.Gm().cam->Object().Position().x, x / 3);
}

TEST(CameraFollow, DriftsBackToTheCentreWhileTheDeathMenuShows) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  StandIn(world.Player(), 1.5f);
  world.Step(1.0f);
  ASSERT_NEAR(gm.cam->Object().Position().x, 0.5f, 1e-3f);
  gm.Dead();
  world.Step(1.0f);
  EXPECT_NEAR(gm.cam->Object().Position().x, 0.5f, 1e-3f);  // still, until the menu shows
  world.Step(2.0f);
  EXPECT_TRUE(gm.cam->playerDied);
  EXPECT_NEAR(gm.cam->Object().Position().x, 0, 1e-3f);
}

TEST(CameraFollow, ResetPutsTheHolderBack) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  CameraController& cam = *world.Gm().cam;
  world.Step(1.0f);
  // The expected height has no currentY term, so the reset has to drop the second of climbing as
  // well as the speed.
  cam.ResetCam();
  EXPECT_EQ(cam.Object().Position(), (Vec3{0, cam.upInDifferentScreenRatio, CameraController::kHolderZ}));
  EXPECT_FLOAT_EQ(cam.moveSpeed, 0);
}

TEST(CameraShake, JittersWithinTheAmountAndReturnsExactly) {
  World world;
  world.Begin();
  CameraShake& shake = *world.Gm().shake;
  shake.Shake(0.08f, 0.1f);
  EXPECT_TRUE(shake.IsShaking());
  float furthest = 0;
  // Five frames at 60 a second last about 0.083 s, still inside the 0.1 s shake. The largest
  // offset is kept because a single frame may land near zero.
  for (int i = 0; i < 5; ++i) {
    world.Frames(1);
    const Vec3 p = shake.Object().LocalPosition();
    furthest = std::max({furthest, std::abs(p.x), std::abs(p.y)});
  }
  EXPECT_GT(furthest, 0);
  EXPECT_LE(furthest, 6 * 0.08f);  // a random walk of at most one step a frame
  world.Step(0.1f);
  EXPECT_FALSE(shake.IsShaking());
  EXPECT_EQ(shake.Object().LocalPosition(), (Vec3{0, 0, 0}));
}

TEST(CameraShake, ASecondShakeWhileOneRunsIsDropped) {
  World world;
  world.Begin();
  CameraShake& shake = *world.Gm().shake;
  shake.Shake(0.01f, 0.05f);
  // Had this call replaced the first, the shake would still be running after the 0.1 s step below.
  shake.Shake(1.0f, 5.0f);
  EXPECT_FLOAT_EQ(shake.shakeAmount, 0.01f);
  world.Step(0.1f);
  EXPECT_FALSE(shake.IsShaking());
  EXPECT_EQ(shake.Object().LocalPosition(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace updraft
