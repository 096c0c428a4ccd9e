#include <gtest/gtest.h>

#include "scene_fixture.hpp"

namespace updraft {
namespace {

constexpr float kTolerance = 1e-4f;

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
  arm->SetRotation(45);
  EXPECT_NEAR(arm->Rotation(), 45, kTolerance);
  EXPECT_NEAR(arm->LocalRotation(), -45, kTolerance);
}

TEST_F(CoreTransform, SetParentKeepsWorldPositionAndRotation) {
  SceneObject& loose = scene.CreateObject("loose");
  loose.SetLocalPosition({3, 4, 0.5f});
  loose.SetLocalRotation(10);
  loose.SetParent(arm);
  EXPECT_EQ(loose.Parent(), arm);
  ASSERT_EQ(arm->Children().size(), 1u);
  ExpectNear(loose.Position(), {3, 4, 0.5f});
  EXPECT_NEAR(loose.Rotation(), 10, kTolerance);

  loose.SetParent(nullptr);
  EXPECT_TRUE(arm->Children().empty());
  ExpectNear(loose.Position(), {3, 4, 0.5f});
  ExpectNear(loose.LocalPosition(), {3, 4, 0.5f});
  EXPECT_NEAR(loose.LocalRotation(), 10, kTolerance);
}

TEST_F(CoreTransform, SetParentWithoutKeepingMovesWithTheNewParent) {
  SceneObject& loose = scene.CreateObject("loose");
  loose.SetLocalPosition({1, 0, 0});
  loose.SetParent(root, false);
  ExpectNear(loose.LocalPosition(), {1, 0, 0});
  ExpectNear(loose.Position(), {10, 7, 0});
}

TEST_F(CoreTransform, MovingTheParentMovesTheChild) {
  root->SetLocalPosition({0, 0, 0});
  root->SetLocalRotation(0);
  root->SetLocalScale({1, 1, 1});
  ExpectNear(arm->Position(), {1, 0, 1});
  root->SetLocalPosition({0, 100, 0});
  ExpectNear(arm->Position(), {1, 100, 1});
}

}  // namespace
}  // namespace updraft
