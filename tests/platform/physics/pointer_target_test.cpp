/*
 * Checks which collider PointerTarget picks at a world point: among those hit and able to take the
 * pointer, the one with the lowest world z. No test steps the scene, so the query has to work from
 * the current positions.
 */
#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace updraft {
namespace {

class PhysicsPointerTarget : public PhysicsFixture {
 protected:
  Collider& Button(const std::string& name, float z, bool handles = true) {
    TriggerProbe& p = Make(name, {0, 0, z});
    p.handlesPointer = handles;
    return *p.Object().Get<Collider>();
  }
  // Just off centre, yet well inside a unit box at the origin, which reaches 0.5 each way.
  Collider* TargetAtOrigin() { return scene.Physics().PointerTarget({0.1f, 0.1f}); }
};

TEST_F(PhysicsPointerTarget, PicksTheFrontmostAndTheLastAddedOnATie) {
  Button("back", 2);
  Button("front", -1);
  Collider& frontLater = Button("frontLater", -1);
  Button("behind", 5);
  EXPECT_EQ(TargetAtOrigin(), &frontLater);
}

TEST_F(PhysicsPointerTarget, SkipsWhatCannotTakeThePointer) {
  Collider& wanted = Button("wanted", 0);
  // Each decoy stands in front of "wanted" at z 0, so wrongly accepting one would change the
  // result.
  Button("deaf", -5, false);
  Button("inactive", -6).Object().SetActive(false);
  Button("colliderOff", -7).enabled = false;
  Button("behaviourOff", -8).Object().Get<TriggerProbe>()->enabled = false;
  Button("elsewhere", -9).Object().SetPosition({5, 0, -9});
  EXPECT_EQ(TargetAtOrigin(), &wanted);
}

TEST_F(PhysicsPointerTarget, UsesWorldDepthAndNothingWhenNothingIsHit) {
  Collider& child = Button("child", 0);
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetPosition({0, 0, -3});
  child.Object().SetParent(&parent, false);  // world z -3 now
  Button("other", -2);
  EXPECT_EQ(TargetAtOrigin(), &child);
  EXPECT_EQ(scene.Physics().PointerTarget({40, 40}), nullptr);
}

}  // namespace
}  // namespace updraft
