/*
 * Checks SmoothDamp, which eases a value towards a target and carries its speed between calls in a
 * velocity passed by reference, and Rotate, which turns a vector by degrees. A table compares
 * single steps with worked numbers; the runs after it check how steps behave in sequence.
 */
#include <gtest/gtest.h>

#include "platform/core/math.hpp"

namespace updraft {
namespace {

struct DampCase {
  float current;
  float target;
  float velocity;
  float smoothTime;
  float dt;
  float expected;
  float expectedVelocity;
};

class CoreSmoothDamp : public ::testing::TestWithParam<DampCase> {};

// Expected values worked by hand from the easing formula. For the first row: omega = 4,
// x = 0.4, e = 1 / (1 + 0.4 + 0.0768 + 0.01504) = 0.670313, d = -10, tmp = -4,
// v = 16e = 10.725011, result = 10 - 14e = 0.615616.
TEST_P(CoreSmoothDamp, MatchesTheFormula) {
  const DampCase c = GetParam();
  // A copy, because the call overwrites the velocity with the one for the next step.
  float velocity = c.velocity;
  EXPECT_NEAR(SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.dt), c.expected, 1e-4f);
  EXPECT_NEAR(velocity, c.expectedVelocity, 1e-3f);
}

// In the fourth row the plain formula gives about 13.26, past the target of 10, so the result is
// set to 10 and the velocity to 0. The sixth row fits a smooth time raised from 0 to 0.0001: omega
// = 20000 and x = 2000 leave about 0.00001 of the distance.
INSTANTIATE_TEST_SUITE_P(
    Table, CoreSmoothDamp,
    ::testing::Values(DampCase{0, 10, 0, 0.5f, 0.1f, 0.615616f, 10.725011f},             // from rest
                      DampCase{0.615616f, 10, 10.725011f, 0.5f, 0.1f, 1.912245f, 14.378232f},  // state kept
                      DampCase{5, -3, 2, 0.25f, 1.0f / 60, 4.965521f, -5.952257f},          // downwards
                      DampCase{9.9f, 10, 50, 0.5f, 0.1f, 10, 0},                            // would pass: lands
                      DampCase{10.1f, 10, -50, 0.5f, 0.1f, 10, 0},                          // same, from above
                      DampCase{0, 10, 0, 0, 0.1f, 9.999989f, 0.212549f},                    // time floored
                      DampCase{3, 3, 0, 0.5f, 0.1f, 3, 0},                                  // at rest there
                      DampCase{2, 7, 1.5f, 0.5f, 0, 2, 1.5f}));                             // no time, no move

TEST(CoreSmoothDampRun, ReachesTheTargetWithoutOvershoot) {
  for (const float target : {10.0f, -10.0f}) {
    float value = 0;
    float velocity = 0;
    float previousDistance = std::abs(target);
    // 600 frames are ten seconds, over 33 times the smooth time, so the value has long settled.
    for (int frame = 0; frame < 600; ++frame) {
      value = SmoothDamp(value, target, velocity, 0.3f, 1.0f / 60);
      const float distance = std::abs(target - value);
      // Equal distances are allowed, since a value that has settled stops changing.
      ASSERT_LE(distance, previousDistance) << "moved away at frame " << frame;
      ASSERT_TRUE(target > 0 ? value <= target : value >= target) << "overshot at frame " << frame;
      previousDistance = distance;
    }
    EXPECT_NEAR(value, target, 1e-3f);
  }
}

TEST(CoreSmoothDampRun, KeptVelocityMovesFurtherThanAFreshStart) {
  float kept = 0;
  float value = SmoothDamp(0.0f, 10.0f, kept, 0.5f, 0.1f);
  float fresh = 0;
  const float withState = SmoothDamp(value, 10.0f, kept, 0.5f, 0.1f);
  const float withoutState = SmoothDamp(value, 10.0f, fresh, 0.5f, 0.1f);
  // The second step reaches about 1.912 with the kept velocity but only about 1.193 from a
  // standing start. A caller that resets the velocity each frame would lag.
  EXPECT_GT(withState, withoutState);
}

TEST(CoreSmoothDampRun, Vec3DampsEachAxisLikeTheScalar) {
  Vec3 velocity{1, -2, 0};
  const Vec3 result = SmoothDamp(Vec3{0, 5, 1}, Vec3{10, -3, 1}, velocity, 0.4f, 0.05f);
  // Separate copies of the starting velocities, as the vector call has already changed its own.
  float vx = 1;
  float vy = -2;
  float vz = 0;
  EXPECT_FLOAT_EQ(result.x, SmoothDamp(0.0f, 10.0f, vx, 0.4f, 0.05f));
  EXPECT_FLOAT_EQ(result.y, SmoothDamp(5.0f, -3.0f, vy, 0.4f, 0.05f));
  EXPECT_FLOAT_EQ(result.z, SmoothDamp(1.0f, 1.0f, vz, 0.4f, 0.05f));
  EXPECT_FLOAT_EQ(velocity.x, vx);
  EXPECT_FLOAT_EQ(velocity.y, vy);
}

TEST(CoreMath, RotateTurnsCounterClockwise) {
  const Vec2 p = Rotate({1, 0}, 90);
  // Compared with a tolerance because 90 degrees has no exact value in radians, so the cosine may
  // come out slightly off zero.
  EXPECT_NEAR(p.x, 0, 1e-6f);
  EXPECT_NEAR(p.y, 1, 1e-6f);
  const Vec2 q = Rotate({2, 1}, -180);
  EXPECT_NEAR(q.x, -2, 1e-5f);
  EXPECT_NEAR(q.y, -1, 1e-5f);
}

}  // namespace
}  // namespace updraft
