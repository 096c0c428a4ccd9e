/*
 * Checks how bodies and hinge joints move scene objects, by setting fields, running fixed steps
 * and reading the transforms back. The helpers put a body on an object of its own and a joint on
 * the body that hangs. The tests of free motion compare the state after 50 steps, one second, with
 * a value worked out by hand. The hinge tests compare the distance between the joined points with
 * what it was when the two were connected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace updraft {
namespace {

class PhysicsBodies : public PhysicsFixture {
 protected:
  Body& MakeBody(const std::string& name, Vec3 position) {
    SceneObject& o = scene.CreateObject(name);
    o.SetPosition(position);
    return o.Add<Body>();
  }
  // The joint sits on the hanging body and points at the one that holds it. `anchor` is local to
  // the first and `connectedAnchor` to the second; left empty, both are the objects' origins. No
  // length is passed, so the joint must take it from where the two stand.
  HingeJoint& Hang(Body& body, Body* to, Vec2 anchor = {}, Vec2 connectedAnchor = {}) {
    HingeJoint& j = body.Object().Add<HingeJoint>();
    j.connectedBody = to;
    j.anchor = anchor;
    j.connectedAnchor = connectedAnchor;
    return j;
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static Vec2 WorldPoint(const SceneObject& o, Vec2 local) { return o.TransformPoint({local.x, local.y, 0}).XY(); }
};

TEST_F(PhysicsBodies, GravityAcceleratesThenMoves) {
  Body& b = MakeBody("ball", {0, 10, 3});
  b.velocity = {1, 0};
  Step(50);  // one second
  // Velocity first, then position: y falls by g * dt^2 * (1 + 2 + ... + 50).
  EXPECT_NEAR(b.velocity.y, Body::kGravity, 1e-4f);
  // The sum is 50 * 51 / 2 = 1275, so the fall comes to 0.51 g. Moving before accelerating would
  // give 0.49 g, and the tolerance is tight enough to tell them apart.
  EXPECT_NEAR(b.Object().Position().y, 10 + Body::kGravity * kStep * kStep * 1275, 1e-3f);
  EXPECT_NEAR(b.Object().Position().x, 1, 1e-4f);
  // Compared exactly, since motion in the plane must leave the depth untouched.
  EXPECT_EQ(b.Object().Position().z, 3);
}

struct MotionCase {
  std::string name;
  float gravityScale;
  bool kinematic;
  bool enabled;
  bool active;
  float expectedY;  // after one second from y = 0 with velocity (0, 1)
};
// GoogleTest finds this by the type's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const MotionCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsBodyMotion : public PhysicsBodies, public ::testing::WithParamInterface<MotionCase> {};

// A body that is stepped without gravity rises to 1 and one that is skipped stays at 0. The
// kinematic row expects 0 as well: such a body ignores its own velocity. At half gravity the
// result is 1 + 0.255 g.
TEST_P(PhysicsBodyMotion, MovesOnlyWhenLiveAndNotKinematic) {
  const MotionCase& c = GetParam();
  Body& b = MakeBody("b", {});
  b.velocity = {0, 1};
  b.gravityScale = c.gravityScale;
  b.kinematic = c.kinematic;
  b.enabled = c.enabled;
  b.Object().SetActive(c.active);
  Step(50);
  EXPECT_NEAR(b.Object().Position().y, c.expectedY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsBodyMotion,
    ::testing::Values(MotionCase{"NoGravity", 0, false, true, true, 1},
                      MotionCase{"HalfGravity", 0.5f, false, true, true, 1 + 0.5f * Body::kGravity * 0.0004f * 1275},
                      MotionCase{"Kinematic", 1, true, true, true, 0}, MotionCase{"Disabled", 1, false, false, true, 0},
                      MotionCase{"Inactive", 1, false, true, false, 0}),
    [](const ::testing::TestParamInfo<MotionCase>& info) { return info.param.name; });

// Taken as local, a velocity of (1, 0) would be turned by 90 degrees and doubled, moving the child
// 2 along y. In world units it moves 1 along x.
TEST_F(PhysicsBodies, VelocityIsInWorldUnitsUnderATurnedScaledParent) {
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2, 1});
  Body& b = MakeBody("child", {});
  b.Object().SetParent(&parent, false);
  b.gravityScale = 0;
  b.velocity = {1, 0};
  // Read after parenting, so that the parent's effect on the position is not counted as movement.
  const Vec3 start = b.Object().Position();
  Step(50);
  EXPECT_NEAR(b.Object().Position().x, start.x + 1, 1e-3f);
  EXPECT_NEAR(b.Object().Position().y, start.y, 1e-3f);
}

TEST_F(PhysicsBodies, SpinTurnsTheObject) {
  Body& b = MakeBody("wheel", {});
  b.gravityScale = 0;
  b.angularVelocity = 90;
  Step(50);
  EXPECT_NEAR(b.Object().Rotation(), 90, 1e-3f);
}

TEST_F(PhysicsBodies, HingeKeepsTheArmLengthWhileSwinging) {
  Body& pivot = MakeBody("pivot", {0, 5, 0});
  pivot.kinematic = true;
  Body& claw = MakeBody("claw", {2, 5, 0});
  Hang(claw, &pivot);
  float lowest = 5;
  float leftmost = 2;
  // The claw starts level with the pivot on an arm of 2, so the bottom of its swing is y = 3. Four
  // seconds give it time to pass there and cross x = 0.
  for (int i = 0; i < 200; ++i) {
    Step();
    const Vec2 p = claw.Object().Position().XY();
    ASSERT_NEAR(Distance(p, {0, 5}), 2, 1e-3f) << "step " << i;
    lowest = std::min(lowest, p.y);
    leftmost = std::min(leftmost, p.x);
  }
  EXPECT_LT(lowest, 3.1f);    // swung through the bottom
  EXPECT_LT(leftmost, 0.0f);  // and up the other side
}

TEST_F(PhysicsBodies, HingeFollowsAMovingPivotAndItsAnchors) {
  Body& pivot = MakeBody("pivot", {0, 0, 0});
  pivot.kinematic = true;
  Body& claw = MakeBody("claw", {0, -3, 0});
  claw.gravityScale = 0;
  // The rope hangs from the pivot's local (0, -0.5) to the claw's local (0, 0.5): 2 long.
  Hang(claw, &pivot, {0, 0.5f}, {0, -0.5f});
  // One step with the pivot still puts the length of 2 in force before the pivot starts to move.
  Step();
  for (int i = 0; i < 20; ++i) {
    pivot.Object().SetPosition({0.1f * static_cast<float>(i), 0, 0});
    Step();
    const float length = Distance(WorldPoint(claw.Object(), {0, 0.5f}), WorldPoint(pivot.Object(), {0, -0.5f}));
    ASSERT_NEAR(length, 2, 1e-3f) << "step " << i;
  }
}

TEST_F(PhysicsBodies, RopeOfPicturesHoldsEveryLink) {
  Body& nail = MakeBody("nail", {0, 0, 0});
  nail.kinematic = true;
  std::vector<Body*> links{&nail};
  for (int i = 1; i <= 4; ++i) {
    // Neighbours stand 0.5 across and 1 down from each other, so each link starts about 1.118 long
    // and slanted, and the rope swings once released.
    Body& link = MakeBody("link" + std::to_string(i), {0.5f * static_cast<float>(i), -static_cast<float>(i), 0});
    Hang(link, links.back());
    links.push_back(&link);
  }
  std::vector<float> lengths;
  // Taken before the first step; lengths[i - 1] belongs to the link between bodies i and i - 1.
  for (std::size_t i = 1; i < links.size(); ++i)
    lengths.push_back(Distance(links[i]->Object().Position().XY(), links[i - 1]->Object().Position().XY()));
  for (int s = 0; s < 150; ++s) {
    Step();
    for (std::size_t i = 1; i < links.size(); ++i) {
      const float length = Distance(links[i]->Object().Position().XY(), links[i - 1]->Object().Position().XY());
      ASSERT_NEAR(length, lengths[i - 1], 1e-3f) << "link " << i << " step " << s;
    }
  }
}

TEST_F(PhysicsBodies, ClearingTheConnectedBodyLetsItFallAndANewOneHoldsAtTheNewLength) {
  Body& pivot = MakeBody("pivot", {0, 0, 0});
  pivot.kinematic = true;
  Body& claw = MakeBody("claw", {0, -1, 0});
  HingeJoint& joint = Hang(claw, &pivot);
  Step(20);
  EXPECT_NEAR(claw.Object().Position().y, -1, 1e-3f);

  joint.connectedBody = nullptr;
  Step(20);
  EXPECT_LT(claw.Object().Position().y, -1.5f);

  Body& catcher = MakeBody("catcher", {0, 0, 0});
  catcher.kinematic = true;
  // Measured before reconnecting, while the claw is still falling. It is more than the first
  // length of 1, so a joint that kept its old length would fail here.
  const float caughtAt = Distance(claw.Object().Position().XY(), {0, 0});
  joint.connectedBody = &catcher;
  Step(30);
  EXPECT_NEAR(Distance(claw.Object().Position().XY(), {0, 0}), caughtAt, 1e-3f);
}

}  // namespace
}  // namespace updraft
