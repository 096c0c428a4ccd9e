/*
 * Checks how position, rotation and scale combine down a chain of parents, and that world values
 * kept between reads never go stale. CoreTransform builds a root with an arm under it, both turned
 * and scaled, so a step left out or done in the wrong order shows in the numbers.
 * CoreTransformCache hangs a tip under the arm, reads everything once so there are kept values,
 * then applies each kind of change to the root or the arm. ExpectFresh compares exactly, while the
 * checks against worked numbers allow for rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "allocation_probe.hpp"
#include "scene_fixture.hpp"

namespace updraft {
namespace {

// An absolute margin for the float rounding that turns and scales bring, used for lengths and
// degrees alike.
constexpr float kTolerance = 1e-4f;

// Compares axis by axis, so a failure names the axis that is off.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class CoreTransform : public SceneFixture {
 protected:
  // root at (10, 5, 0) turned 90 degrees and scaled 2; arm under it at (1, 0, 1) turned 30 more
  // and scaled (3, 1).
  void SetUp() override {
    root = &scene.CreateObject("root");
    root->SetLocalPosition({10, 5, 0});
    root->SetLocalRotation(90);
    root->SetLocalScale({2, 2, 1});
    arm = &scene.CreateObject("arm", root);
    arm->SetLocalPosition({1, 0, 1});
    arm->SetLocalRotation(30);
    arm->SetLocalScale({3, 1, 1});
  }

  SceneObject* root = nullptr;
  SceneObject* arm = nullptr;
};

TEST_F(CoreTransform, WorldValuesFollowTheParentChain) {
  // (1, 0) scaled by 2 is (2, 0), turned 90 is (0, 2), moved by (10, 5).
  ExpectNear(arm->Position(), {10, 7, 1});
  // Rotations add, 90 + 30, and scales multiply axis by axis, 2 * 3 and 2 * 1, whatever the turn
  // between them.
  EXPECT_NEAR(arm->Rotation(), 120, kTolerance);
  EXPECT_NEAR(arm->LossyScale().x, 6, kTolerance);
  EXPECT_NEAR(arm->LossyScale().y, 2, kTolerance);

  SceneObject& tip = scene.CreateObject("tip", arm);
  tip.SetLocalPosition({1, 0, 0});
  // (1, 0) in the arm: scaled (3, 0), turned 30 (2.598, 1.5), plus the arm's place: (3.598, 1.5)
  // in the root; scaled (7.196, 3), turned 90 (-3, 7.196), plus the root's (10, 5).
  ExpectNear(tip.Position(), {7, 12.19615f, 1});
  ExpectNear(arm->TransformPoint({1, 0, 0}), tip.Position());
}

TEST_F(CoreTransform, InverseTransformPointUndoesTransformPoint) {
  // The arm's offset, turn and unequal scale must be undone in reverse order; the origin alone
  // would not show a wrong turn or scale about the arm.
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, -2, 3}, Vec3{-7.5f, 4, 0}}) {
    ExpectNear(arm->InverseTransformPoint(arm->TransformPoint(p)), p);
  }
}

TEST_F(CoreTransform, SetPositionUnderATurnedScaledParentRoundTrips) {
  for (Vec3 world : {Vec3{0, 0, 0}, Vec3{3, -4, 2}, Vec3{-12.5f, 30, -1}}) {
    arm->SetPosition(world);
    ExpectNear(arm->Position(), world);
  }
  arm->SetPosition({10, 7, 0});  // two units up from the turned root: (1, 0) locally, scaled by 2
  ExpectNear(arm->LocalPosition(), {1, 0, 0});
  // The root already gives 90 degrees, so 45 in the world is -45 locally; the angle is not wrapped
  // to 315.
  arm->SetRotation(45);
  EXPECT_NEAR(arm->Rotation(), 45, kTolerance);
  EXPECT_NEAR(arm->LocalRotation(), -45, kTolerance);
}

TEST_F(CoreTransform, SetParentKeepsWorldPositionAndRotation) {
  SceneObject& loose = scene.CreateObject("loose");
  loose.SetLocalPosition({3, 4, 0.5f});
  loose.SetLocalRotation(10);
  // By default the world place is kept, so the local values are rewritten to cancel the arm's
  // offset, turn and scale.
  loose.SetParent(arm);
  EXPECT_EQ(loose.Parent(), arm);
  ASSERT_EQ(arm->Children().size(), 1u);
  ExpectNear(loose.Position(), {3, 4, 0.5f});
  EXPECT_NEAR(loose.Rotation(), 10, kTolerance);

  // Without a parent local and world are the same, so the object must get back the numbers it
  // began with, within rounding.
  loose.SetParent(nullptr);
  EXPECT_TRUE(arm->Children().empty());
  ExpectNear(loose.Position(), {3, 4, 0.5f});
  ExpectNear(loose.LocalPosition(), {3, 4, 0.5f});
  EXPECT_NEAR(loose.LocalRotation(), 10, kTolerance);
}

TEST_F(CoreTransform, SetParentWithoutKeepingMovesWithTheNewParent) {
  SceneObject& loose = scene.CreateObject("loose");
  loose.SetLocalPosition({1, 0, 0});
  // With false the local values stay: (1, 0) is scaled to (2, 0), turned to (0, 2) and lands at
  // (10, 7).
  loose.SetParent(root, false);
  ExpectNear(loose.LocalPosition(), {1, 0, 0});
  ExpectNear(loose.Position(), {10, 7, 0});
}

TEST_F(CoreTransform, MovingTheParentMovesTheChild) {
  root->SetLocalPosition({0, 0, 0});
  root->SetLocalRotation(0);
  root->SetLocalScale({1, 1, 1});
  ExpectNear(arm->Position(), {1, 0, 1});
  // The arm's position was read just before, so the move must also replace the value kept from
  // that read.
  root->SetLocalPosition({0, 100, 0});
  ExpectNear(arm->Position(), {1, 100, 1});
}

// World values are kept between reads. Whatever changed above, a read must give bit for bit what
// working it out along the chain gives.
void ExpectFresh(const SceneObject& o) {
  const SceneObject* p = o.Parent();
  // The comparison is exact, but it leans on the parent's own world values, which may be kept
  // ones. A test has to check the parents too before the whole chain is proven.
  EXPECT_EQ(o.Position(), p ? p->TransformPoint(o.LocalPosition()) : o.LocalPosition()) << o.Name();
  EXPECT_EQ(o.Rotation(), o.LocalRotation() + (p ? p->Rotation() : 0.0f)) << o.Name();
  const Vec2 ps = p ? p->LossyScale() : Vec2{1, 1};
  EXPECT_EQ(o.LossyScale(), (Vec2{ps.x * o.LocalScale().x, ps.y * o.LocalScale().y})) << o.Name();
}

// One way to change an object. The name becomes part of the test's name, so it must be unique and
// fit for an identifier; apply is a plain function pointer, so its lambdas cannot capture.
struct Change {
  const char* name;
  void (*apply)(SceneObject&);
};

class CoreTransformCache : public CoreTransform, public ::testing::WithParamInterface<Change> {
 protected:
  void SetUp() override {
    CoreTransform::SetUp();
    tip = &scene.CreateObject("tip", arm);
    tip->SetLocalPosition({1, 2, 0});
    // Without this read there would be no kept values to go stale, and the tests would prove
    // nothing about dropping them.
    ReadAll();
  }
  // The results are thrown away: reading is what makes each object work out and keep its values.
  void ReadAll() {
    for (const SceneObject* o : std::vector<const SceneObject*>{root, arm, tip}) {
      o->Position();
      o->Rotation();
      o->LossyScale();
    }
  }
  SceneObject* tip = nullptr;
};

TEST_P(CoreTransformCache, AChangeOnTheRootReachesEveryReadValueBelow) {
  GetParam().apply(*root);
  ExpectFresh(*tip);  // the grandchild first: its parent's values are worked out on the way
  ExpectFresh(*arm);
  ExpectFresh(*root);
}

TEST_P(CoreTransformCache, AChangeInTheMiddleReachesBelowAndLeavesAboveAlone) {
  const Vec3 rootBefore = root->Position();
  GetParam().apply(*arm);
  ExpectFresh(*tip);
  ExpectFresh(*arm);
  EXPECT_EQ(root->Position(), rootBefore);
}

TEST_P(CoreTransformCache, ChangesAfterAChangeAreSeenToo) {
  GetParam().apply(*arm);
  ReadAll();
  GetParam().apply(*root);  // the arm was read again in between: forgotten again
  GetParam().apply(*arm);
  ExpectFresh(*tip);
  ExpectFresh(*arm);
}

// Systems keep what they worked out from a transform while its version holds, so every change
// that reaches a read value must move the version, and only those.
TEST_P(CoreTransformCache, AChangeMovesTheVersionOfEveryObjectItReaches) {
  const std::uint32_t rootWas = root->TransformVersion();
  const std::uint32_t armWas = arm->TransformVersion();
  const std::uint32_t tipWas = tip->TransformVersion();
  GetParam().apply(*arm);
  EXPECT_EQ(root->TransformVersion(), rootWas);
  EXPECT_NE(arm->TransformVersion(), armWas);
  EXPECT_NE(tip->TransformVersion(), tipWas);

  // A version has to move only for values that were read, so the tip is read again before the
  // root, two levels up, is changed.
  ReadAll();
  const std::uint32_t tipRead = tip->TransformVersion();
  GetParam().apply(*root);
  EXPECT_NE(tip->TransformVersion(), tipRead);
}

// Each change gives the root and the arm a value they do not have after SetUp. That matters
// because writing an equal value leaves the version as it was.
INSTANTIATE_TEST_SUITE_P(
    Changes, CoreTransformCache,
    ::testing::Values(Change{"Move", [](SceneObject& o) { o.SetLocalPosition(o.LocalPosition() + Vec3{0.5f, -3, 1}); }},
                      Change{"Turn", [](SceneObject& o) { o.SetLocalRotation(o.LocalRotation() + 17); }},
                      Change{"Scale", [](SceneObject& o) { o.SetLocalScale({0.5f, 4, 1}); }},
                      Change{"SetWorldPosition", [](SceneObject& o) { o.SetPosition({-2, 9, 3}); }},
                      Change{"SetWorldRotation", [](SceneObject& o) { o.SetRotation(-75); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(CoreTransform, ReparentingAReadSubtreeGivesTheNewParentsValues) {
  SceneObject& tip = scene.CreateObject("tip", arm);
  tip.SetLocalPosition({1, 2, 0});
  SceneObject& other = scene.CreateObject("other");
  other.SetLocalPosition({-4, 0, 0});
  other.SetLocalRotation(180);
  // Both the subtree that moves and its new parent hold kept values before the change of parent.
  tip.Position();
  other.Position();

  arm->SetParent(&other, false);
  ExpectFresh(tip);
  ExpectFresh(*arm);
  // The arm's local values now become its world values, and the tip, read just above under the old
  // parent, must follow.
  arm->SetParent(nullptr, false);
  ExpectFresh(tip);
  EXPECT_EQ(arm->Position(), arm->LocalPosition());
}

TEST_F(CoreTransform, ObjectsMadeUnderAReadParentStartFresh) {
  arm->Position();
  SceneObject& late = scene.CreateObject("late", arm);
  late.SetLocalPosition({2, 0, 0});
  ExpectFresh(late);
  // The check above has read the new object, so this change must reach it like any older child.
  arm->SetLocalRotation(0);
  ExpectFresh(late);
}

// A collected coin rides under the camera: a new most-children-at-once must seldom reach the heap.
TEST_F(CoreTransform, ReparentingManyUnderOneParentReachesTheHeapOnce) {
  std::vector<SceneObject*> riders;
  for (int i = 0; i < 16; ++i) riders.push_back(&scene.CreateObject("rider"));
  SceneObject& camera = scene.CreateObject("camera");
  // The objects exist before the probe starts, so only the reparenting is counted. A child list
  // that doubled from one place would reach the heap five times for 16 riders: 1, 2, 4, 8, 16.
  AllocationProbe probe;
  for (SceneObject* r : riders) r->SetParent(&camera);
  EXPECT_LE(probe.Count(), 1u);
  EXPECT_EQ(camera.Children().size(), riders.size());
}

TEST_F(CoreTransform, WritingTheSameValueKeepsAndMinusZeroCounts) {
  SceneObject& tip = scene.CreateObject("tip", arm);
  tip.Position();
  arm->SetLocalPosition(arm->LocalPosition());
  ExpectFresh(tip);
  const std::uint32_t version = tip.TransformVersion();
  arm->SetLocalRotation(arm->LocalRotation());
  root->SetLocalScale(root->LocalScale());
  // Writing back equal values, on the parent or further up, must not make others work out again
  // what they built on this version.
  EXPECT_EQ(tip.TransformVersion(), version);
  SceneObject& flat = scene.CreateObject("flat");
  flat.SetLocalScale({0.0f, 1, 1});
  // Compares the sign bit because 0 and -0 are equal to ==. The read also leaves a kept value,
  // which the next write has to replace.
  EXPECT_FALSE(std::signbit(flat.LossyScale().x));
  flat.SetLocalScale({-0.0f, 1, 1});  // equal to 0, yet another value: it must be taken
  EXPECT_TRUE(std::signbit(flat.LossyScale().x));
}

}  // namespace
}  // namespace updraft
