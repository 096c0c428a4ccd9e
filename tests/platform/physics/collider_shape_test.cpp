/*
 * Places one or two colliders in a fresh scene and checks the overlap and point tests against
 * answers worked out by hand. Each table row describes its shapes as Placement values, which Place
 * turns into objects with colliders. The scene is never begun or stepped: the queries run straight
 * on the transforms as set. Most rows lie close to a limit, so a small error in turning, scaling
 * or offsetting a shape flips the answer.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"

namespace updraft {
namespace {

// One collider as placed in the scene. `parentRotation` turns a parent at the origin.
struct Placement {
  ColliderShape shape = ColliderShape::Box;
  // Local to the parent when there is one, as are the rotation and the scale.
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  // Used by boxes, while `radius` is used by circles; both are handed to the collider whatever its
  // shape.
  Vec2 size{1, 1};
  float radius = 0.5f;
  // In the object's own space, so it is scaled and turned along with the object.
  Vec2 offset;
  // Zero means no parent is made at all.
  float parentRotation = 0;
};

// The size stays 1 by 1, so the scale is also the box's width and height: {3, 1} reaches 1.5 to
// each side along x.
Placement Box(Vec2 position, float rotation = 0, Vec2 scale = {1, 1}) {
  return {.position = position, .rotation = rotation, .scale = scale};
}
Placement Circle(Vec2 position, float radius = 0.5f, Vec2 scale = {1, 1}) {
  return {.shape = ColliderShape::Circle, .position = position, .scale = scale, .radius = radius};
}

// The scene owns what is made here, so the returned collider is good only while the scene lives.
Collider& Place(Scene& scene, const Placement& p) {
  SceneObject* parent = nullptr;
  if (p.parentRotation != 0) {
    parent = &scene.CreateObject("parent");
    parent->SetLocalRotation(p.parentRotation);
  }
  SceneObject& o = scene.CreateObject("shape", parent);
  // Set as local values so that the parent's turn carries over; world setters would cancel it out.
  // Under a parent turned by 90, a child at (2, 0) ends up at (0, 2).
  o.SetLocalPosition({p.position.x, p.position.y, 0});
  o.SetLocalRotation(p.rotation);
  o.SetLocalScale({p.scale.x, p.scale.y, 1});
  Collider& c = o.Add<Collider>(p.shape, p.size, p.radius);
  c.offset = p.offset;
  return c;
}

struct OverlapCase {
  std::string name;
  Placement a;
  Placement b;
  bool overlaps;
};
void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsOverlap : public ::testing::TestWithParam<OverlapCase> {
 protected:
  Services services;
  // Declared after `services`, because members are built in order and the scene takes the services
  // when it is built.
  Scene scene{services};
};

// Asking both ways round catches an answer that depends on which shape comes first, as a box
// against a circle might.
TEST_P(PhysicsOverlap, MatchesTheGeometryBothWaysRound) {
  const OverlapCase& c = GetParam();
  Collider& a = Place(scene, c.a);
  Collider& b = Place(scene, c.b);
  EXPECT_EQ(a.Overlaps(b), c.overlaps);
  EXPECT_EQ(b.Overlaps(a), c.overlaps);
}

// Takes its placement by value, so it can wrap a Box or Circle call inside a table row.
Placement WithOffset(Placement p, Vec2 offset) {
  p.offset = offset;
  return p;
}
Placement UnderTurnedParent(Placement p, float degrees) {
  p.parentRotation = degrees;
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsOverlap,
    ::testing::Values(OverlapCase{"AlignedBoxesApart", Box({1.3f, 0}), Box({0, 0}), false},
                      OverlapCase{"AlignedBoxesTouching", Box({1.0f, 0}), Box({0, 0}), true},
                      OverlapCase{"AlignedBoxesOverlapping", Box({0.9f, 0.9f}), Box({0, 0}), true},
                      // A diamond reaches 0.707 along x where a square reaches 0.5.
                      OverlapCase{"DiamondReachesFurtherThanSquare", Box({1.15f, 0}, 45), Box({0, 0}), true},
                      OverlapCase{"DiamondStillShortOfSquare", Box({1.3f, 0}, 45), Box({0, 0}), false},
                      OverlapCase{"TwoDiamondsSideBySide", Box({1.3f, 0}, 45), Box({0, 0}, 45), true},
                      // Bounding boxes overlap here, but the diamond's edge separates them.
                      OverlapCase{"DiamondEdgeSeparatesCorner", Box({0.9f, 0.9f}), Box({0, 0}, 45), false},
                      OverlapCase{"DiamondEdgeCutsCorner", Box({0.8f, 0.8f}), Box({0, 0}, 45), true},
                      OverlapCase{"ThinBarsCrossing", Box({0, 0}, 30, {6, 0.1f}), Box({0, 0}, -60, {6, 0.1f}), true},
                      OverlapCase{"ParallelThinBarsApart", Box({0, 0.3f}, 30, {6, 0.1f}), Box({0, 0}, 30, {6, 0.1f}),
                                  false},
                      OverlapCase{"StretchedBoxReaches", Box({0, 0}, 0, {3, 1}), Box({1.8f, 0}), true},
                      OverlapCase{"StretchedBoxTurnedUpright", Box({0, 0}, 90, {3, 1}), Box({1.8f, 0}), false},
                      OverlapCase{"MirroredBoxStillHasItsSize", Box({0, 0}, 0, {-3, 1}), Box({1.8f, 0}), true},
                      OverlapCase{"OffsetMovesTheBox", WithOffset(Box({0, 0}), {2, 0}), Box({2.2f, 0}), true},
                      OverlapCase{"OffsetIsScaled", WithOffset(Box({0, 0}, 0, {2, 2}), {1, 0}), Box({3.2f, 0}), true},
                      OverlapCase{"OffsetTurnsWithTheObject", WithOffset(Box({0, 0}, 90), {2, 0}), Box({2, 0}), false},
                      OverlapCase{"ParentTurnMovesChild", UnderTurnedParent(Box({2, 0}), 90), Box({0, 2}), true},
                      OverlapCase{"ParentTurnMovesChildAway", UnderTurnedParent(Box({2, 0}), 90), Box({2, 0}), false},
                      OverlapCase{"CirclesOverlapping", Circle({0.9f, 0}), Circle({0, 0}), true},
                      OverlapCase{"CirclesApart", Circle({1.1f, 0}), Circle({0, 0}), false},
                      OverlapCase{"CircleScaledByLargerAxis", Circle({1.9f, 0}, 0.5f, {1, 3}), Circle({0, 0}), true},
                      OverlapCase{"CircleNearBoxCorner", Circle({0.8f, 0.8f}), Box({0, 0}), true},
                      OverlapCase{"CircleOffBoxCorner", Circle({0.9f, 0.9f}), Box({0, 0}), false},
                      OverlapCase{"CircleAgainstBoxFace", Circle({0.95f, 0}), Box({0, 0}), true},
                      OverlapCase{"CircleNearDiamondTip", Circle({1.1f, 0}), Box({0, 0}, 45), true},
                      OverlapCase{"CircleOffDiamondTip", Circle({1.25f, 0}), Box({0, 0}, 45), false},
                      OverlapCase{"CircleInsideBox", Circle({0.1f, 0}, 0.1f), Box({0, 0}, 0, {4, 4}), true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

struct ContainsCase {
  std::string name;
  Placement shape;
  Vec2 point;
  bool inside;
};
void PrintTo(const ContainsCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case gets a scene of its own, so shapes from other rows are not in it.
class PhysicsContains : public ::testing::TestWithParam<ContainsCase> {
 protected:
  Services services;
  Scene scene{services};
};

TEST_P(PhysicsContains, MatchesTheGeometry) {
  const ContainsCase& c = GetParam();
  EXPECT_EQ(Place(scene, c.shape).Contains(c.point), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsContains,
                         ::testing::Values(ContainsCase{"BoxCentre", Box({5, 5}), {5, 5}, true},
                                           ContainsCase{"BoxEdge", Box({0, 0}), {0.5f, 0}, true},
                                           ContainsCase{"BoxCornerOutside", Box({0, 0}), {0.6f, 0.6f}, false},
                                           ContainsCase{"DiamondTip", Box({0, 0}, 45), {0.7f, 0}, true},
                                           ContainsCase{"DiamondCutCorner", Box({0, 0}, 45), {0.45f, 0.45f}, false},
                                           ContainsCase{"ScaledBox", Box({0, 0}, 0, {4, 1}), {1.9f, 0}, true},
                                           ContainsCase{"CircleInside", Circle({1, 1}), {1.3f, 1.3f}, true},
                                           ContainsCase{"CircleOutside", Circle({1, 1}), {1.4f, 1.4f}, false}),
                         [](const ::testing::TestParamInfo<ContainsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace updraft
