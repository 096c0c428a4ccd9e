#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_fixture.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Colliders that stood still are not measured again; each way a shape can change without its
// own object being moved directly must still be seen at the next step.
struct ChangeCase {
  const char* what;
  std::function<void(SceneObject& holder, Collider& far)> change;
};

class ColliderRemeasure : public PhysicsFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ColliderRemeasure, AChangeToAStillColliderIsSeenAtTheNextStep) {
  // "far" stands 1.5 right of a holder at 0.75, so 1.75 clear of "near" at the origin.
  SceneObject& holder = scene.CreateObject("holder");
  holder.SetLocalPosition({0.75f, 0, 0});
  SceneObject& far = scene.CreateObject("far");
  far.SetParent(&holder);
  far.SetLocalPosition({1.5f, 0, 0});
  Collider& collider = far.Add<Collider>();
  far.Add<TriggerProbe>(log, "far");
  Make("near", {0, 0, 0});
  Step(3);
  ASSERT_THAT(Take(), IsEmpty());

  GetParam().change(holder, collider);
  Step();
  EXPECT_THAT(Take(), ElementsAre("far:Enter:near", "near:Enter:far")) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderRemeasure,
    ::testing::Values(
        ChangeCase{"its object moves", [](SceneObject&, Collider& c) { c.Object().SetLocalPosition({-0.5f, 0, 0}); }},
        ChangeCase{"its parent moves", [](SceneObject& h, Collider&) { h.SetLocalPosition({-1, 0, 0}); }},
        ChangeCase{"its parent mirrors", [](SceneObject& h, Collider&) { h.SetLocalScale({-1, 1, 1}); }},
        ChangeCase{"its parent turns", [](SceneObject& h, Collider&) { h.SetLocalRotation(180); }},
        ChangeCase{"it grows", [](SceneObject&, Collider& c) { c.size = {3.6f, 1}; }},
        ChangeCase{"its centre moves", [](SceneObject&, Collider& c) { c.offset = {-2, 0}; }},
        ChangeCase{"it becomes a wide circle",
                   [](SceneObject&, Collider& c) {
                     c.shape = ColliderShape::Circle;
                     c.radius = 1.8f;
                   }},
        ChangeCase{"it is taken under another parent", [](SceneObject&, Collider& c) {
                     SceneObject& shelf = c.Object().GetScene().CreateObject("shelf");
                     shelf.SetLocalPosition({-1, 0, 0});
                     c.Object().SetParent(&shelf, false);
                   }}));

// The sweep may change axis between steps; a still collider's bounds must follow it.
TEST_F(ColliderRemeasure, StillCollidersFollowASwitchOfSweepAxis) {
  // Off the diagonal, so that bounds laid along the wrong axis would miss the overlap.
  Make("a", {0, 3, 0});
  Make("b", {0, 3.5f, 0});
  TriggerProbe& wide = Make("wide", {0, 60, 0});  // a tall spread: swept along y
  Step(3);
  EXPECT_THAT(Take(), ElementsAre("a:Enter:b", "b:Enter:a"));
  wide.Object().SetPosition({80, 3.2f, 0});  // now a wide one: along x
  Step(3);
  EXPECT_THAT(Take(), IsEmpty());
  wide.Object().SetPosition({0.4f, 3.2f, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Enter:wide", "wide:Enter:a", "b:Enter:wide", "wide:Enter:b"));
}

}  // namespace
}  // namespace updraft
