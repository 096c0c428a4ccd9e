/*
 * Lays the two kinds of sweeping saw from the spawner's pools in a headless scene and checks where
 * they start, how they turn, how fast they move and what breaking one leaves behind. The placement
 * and sweep tests run a frame after laying a group, because the saw's start hook places it then
 * and would undo a position set earlier. The sweep tests need a run in progress; the others stay
 * in the main menu, where the view moves only when the test raises it.
 */
#include "hazards/moving_saw.hpp"

#include <gtest/gtest.h>

#include "hazards/destroy_on_collide.hpp"
#include "hazards/hazard_world.hpp"
#include "hazards/moving_saw_side.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"

namespace updraft {
namespace {

class MovingSaws : public HazardWorld {
 protected:
  // A group laid well ahead of the character, out of its reach for a second of climbing.
  SceneObject& LayAhead(CoursePool& pool, float x = 0) { return Lay(pool, PlayerAt() + Vec3{x, 6, 0}); }
};

TEST_F(MovingSaws, StartsBetweenItsMarkers) {
  // Four groups at heights 2 to 5 give four starts to check. Where a saw begins between its
  // markers is not fixed here, so the checks are ranges.
  for (int i = 0; i < 4; ++i) {
    SceneObject& group = Lay(Spawn().movingSawsPool, {0, 2.0f + i, 0});
    world.Frames(1);
    // The pool deals in groups, so the saw has to be looked up inside the one just laid.
    const MovingSaw& saw = *group.GetInChildren<MovingSaw>();
    const float x = saw.Object().Position().x;
    EXPECT_GE(x, saw.point1->Position().x);
    EXPECT_LE(x, saw.point2->Position().x);
    EXPECT_FLOAT_EQ(saw.Object().Position().y, group.Position().y);
  }
}

TEST_F(MovingSaws, SideSawStartsBetweenItsMarkersUpTheWall) {
  SceneObject& group = Lay(Spawn().movingSawSidesPool, {-1.5f, 3, 0});
  world.Frames(1);
  const MovingSawSide& saw = *group.GetInChildren<MovingSawSide>();
  const Vec3 p = saw.Object().Position();
  EXPECT_NEAR(p.x, -1.5f, 1e-4f);
  // Nothing here fixes which marker is the upper one, hence the min and max.
  EXPECT_GE(p.y, std::min(saw.point1->Position().y, saw.point2->Position().y));
  EXPECT_LE(p.y, std::max(saw.point1->Position().y, saw.point2->Position().y));
}

// Where a saw is put and which way it heads, and what one frame must make of both. The side saw
// uses local x too, but there it points up the wall, so its "top" is the positive end.
struct SweepCase {
  const char* name;
  bool side;
  float startLocalX;
  bool startMovingRight;
  float edge;  // where the first frame puts it
  bool movesRightAfter;
};

// MovingSaws already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class SweepEdges : public MovingSaws, public testing::WithParamInterface<SweepCase> {};

// Outside its sweep, a saw is put back at the edge on its first frame and then moves inwards.
TEST_P(SweepEdges, TurnsAtTheEdgeAndComesBack) {
  const SweepCase& c = GetParam();
  StartRun();
  SceneObject& group = LayAhead(c.side ? Spawn().movingSawSidesPool : Spawn().movingSawsPool);
  world.Frames(1);  // its start hook places it once more
  // Both kinds of saw are found through SweepingSaw, so one test body serves them.
  SweepingSaw& saw = *group.GetInChildren<SweepingSaw>();
  // In PastRight the saw is put at 2 heading right; the next frame must set it to 1.5 and turn
  // moveRight to false.
  saw.Object().SetLocalPosition({c.startLocalX, 0, 0});
  saw.moveRight = c.startMovingRight;
  world.Frames(1);
  EXPECT_FLOAT_EQ(saw.Object().LocalPosition().x, c.edge);
  EXPECT_EQ(saw.moveRight, c.movesRightAfter);
  world.Frames(3);
  // The strict comparison asks for movement inwards, not just for a turned flag.
  EXPECT_LT(std::abs(saw.Object().LocalPosition().x), SweepingSaw::kReach);
}

INSTANTIATE_TEST_SUITE_P(Cases, SweepEdges,
                         testing::Values(SweepCase{"PastRight", false, 2.0f, true, 1.5f, false},
                                         SweepCase{"PastLeft", false, -2.0f, false, -1.5f, true},
                                         SweepCase{"SidePastTop", true, 2.0f, true, 1.5f, false},
                                         SweepCase{"SidePastBottom", true, -2.0f, false, -1.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A third of the run's speed: sideways for the one, upwards for the other.
TEST_F(MovingSaws, SweepsAtAThirdOfTheRunSpeed) {
  StartRun();
  SceneObject& across = LayAhead(Spawn().movingSawsPool);
  SceneObject& up = LayAhead(Spawn().movingSawSidesPool, -1.5f);
  world.Frames(1);
  MovingSaw& a = *across.GetInChildren<MovingSaw>();
  MovingSawSide& b = *up.GetInChildren<MovingSawSide>();
  // Starting from the middle keeps the turn at the edge out of the measured stretch.
  a.Object().SetLocalPosition({0, 0, 0});
  b.Object().SetLocalPosition({0, 0, 0});
  a.moveRight = true;
  b.moveRight = true;
  const Vec3 a0 = a.Object().Position();
  const Vec3 b0 = b.Object().Position();
  world.Frames(6);
  // Six frames at 60 a second are 0.1 s, so a run speed of 3 would give 3 / 3 * 0.1 = 0.1 units.
  // The speed is read after those frames, so the tolerance has to absorb any change during them.
  const float expected = Gm().currentSpeed / 3 * 6 / 60.0f;
  EXPECT_NEAR(a.Object().Position().x - a0.x, expected, 2e-3f);
  EXPECT_NEAR(b.Object().Position().y - b0.y, expected, 2e-3f);
  EXPECT_NEAR(b.Object().Position().x, b0.x, 1e-4f);
}

TEST_F(MovingSaws, BrokenSawHidesButItsGroupStaysOut) {
  SceneObject& group = Lay(Spawn().movingSawsPool, {0, 2, 0});
  MovingSaw& saw = *group.GetInChildren<MovingSaw>();
  saw.BreakIt();
  world.Step(0.5f);
  EXPECT_FALSE(saw.Object().ActiveSelf());
  EXPECT_TRUE(InPlay(Spawn().movingSawsPool, group));
  // Breaking also puts an effect at the saw's place, here at the group's height of 2.
  ASSERT_NE(Gm().effectPools->instanceEnd, nullptr);
  EXPECT_FLOAT_EQ(Gm().effectPools->instanceEnd->Position().y, 2);
}

// A group whose saw hid after breaking goes back, and comes out again, whole.
TEST_F(MovingSaws, GroupComesOutOfThePoolWithItsSawShown) {
  SceneObject& group = Lay(Spawn().movingSawsPool, {0, 2, 0});
  MovingSaw& saw = *group.GetInChildren<MovingSaw>();
  saw.BreakIt();
  world.Step(0.5f);
  // The group stays at height 2 while the view rises by 12, which leaves it far enough below to go
  // back to its pool.
  RaiseView(12);
  world.Step(0.1f);
  ASSERT_TRUE(Spawn().movingSawsPool.Contains(group));
  // Checked while the group still waits in the pool: the saw is made whole by then, not only when
  // it is next taken.
  EXPECT_TRUE(saw.Object().ActiveSelf());
  EXPECT_FALSE(saw.breakIt);

  // 14 is the first height of 2 plus the 12 the view has risen, so the group lies at the same
  // place in the view as before.
  LayAgain(Spawn().movingSawsPool, group, {0, 14, 0});
  EXPECT_TRUE(saw.Object().ActiveInHierarchy());
  EXPECT_TRUE(saw.anim->IsInState("breakSawDontMove"));
}

}  // namespace
}  // namespace updraft
