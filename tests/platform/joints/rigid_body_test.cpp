#include "platform/joints/rigid_body.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/scene.hpp"
#include "platform/joints/hinge.hpp"
#include "platform/joints/joint_world.hpp"
#include "platform/physics/body.hpp"

namespace updraft {
namespace {

constexpr float kStep = 0.02f;
constexpr float kLink = 0.3f;

// Loose pieces thrown about the joint world, the way the showers throw theirs: undamped, with a
// gravity scale.
class ThrownPieces : public ::testing::Test {
 protected:
  RigidBody& Piece(Vec3 at, float gravityScale = 0.5f, bool active = true) {
    SceneObject& o = scene.CreateObject("piece", nullptr, active);
    o.SetPosition(at);
    RigidBody& body = o.Add<RigidBody>();
    body.gravityScale = gravityScale;
    body.linearDamping = 0;
    body.angularDamping = 0;
    return body;
  }
  // Six links hanging from a kinematic anchor at `top`.
  SceneObject& Chain(Vec3 top) {
    SceneObject& anchor = scene.CreateObject("anchor");
    anchor.SetPosition(top);
    RigidBody* above = &anchor.Add<RigidBody>();
    above->kinematic = true;
    Vec2 aboveEnd{0, 0};
    SceneObject* last = &anchor;
    for (int i = 0; i < 6; ++i) {
      SceneObject& link = scene.CreateObject("link");
      link.SetPosition({top.x, top.y - kLink * (i + 0.5f), 0});
      RigidBody& body = link.Add<RigidBody>();
      link.Add<Hinge>().anchor = {0, kLink * 0.5f};
      link.Get<Hinge>()->Connect(above, aboveEnd);
      above = &body;
      aboveEnd = {0, -kLink * 0.5f};
      last = &link;
    }
    return *last;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scene.Joints().Step(kStep, kStep);
  }
  // Where a piece thrown from `from` at `v` is after `t` seconds, one step of kStep at a time,
  // each taking gravity into the velocity first (as the engine's own bodies fly).
  static Vec2 Flight(Vec2 from, Vec2 v, float gravityScale, float t) {
    const float h = kStep;
    const float g = JointWorld::kGravity * gravityScale;
    return {from.x + v.x * t, from.y + v.y * t + g * t * (t + h) / 2};
  }

  Services services;
  Scene scene{services};
};

// Two pieces thrown together through a hanging chain keep their own flight: pieces touch
// neither each other nor the chain, and the chain does not feel them.
TEST_F(ThrownPieces, TakeTheirPushSpinAndGravityScaleAndTouchNothing) {
  SceneObject& chainEnd = Chain({1, 3, 0});
  RigidBody& a = Piece({0, 0, 0});
  RigidBody& b = Piece({0, 0, 0});
  for (RigidBody* piece : {&a, &b}) {
    piece->SetVelocity({2, 5});
    piece->SetAngularVelocity(-120);
  }
  scene.Begin();
  const Vec3 chainAt = chainEnd.Position();
  Steps(50);
  const Vec2 expected = Flight({0, 0}, {2, 5}, 0.5f, 1.0f);
  for (RigidBody* piece : {&a, &b}) {
    const Vec3 p = piece->Object().Position();
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    EXPECT_NEAR(piece->Object().Rotation(), -120, 0.01f) << "degrees per second, counter-clockwise";
    EXPECT_NEAR(piece->Velocity().x, 2, 1e-4f);
    EXPECT_NEAR(piece->Velocity().y, 5 + JointWorld::kGravity * 0.5f, 1e-3f);
    EXPECT_NEAR(piece->AngularVelocity(), -120, 0.01f);
  }
  EXPECT_NEAR(chainEnd.Position().x, chainAt.x, 1e-3f) << "the pieces passed through the chain";
}

// The showers moved from the engine's own bodies to these: a piece thrown alike flies alike.
TEST_F(ThrownPieces, FlyTheSamePathAsTheEnginesOwnBodies) {
  RigidBody& piece = Piece({1, 2, 0});
  SceneObject& other = scene.CreateObject("debris");
  other.SetPosition({1, 2, 0});
  Body& body = other.Add<Body>();
  body.gravityScale = 0.5f;
  body.velocity = {-2, 7};
  body.angularVelocity = 300;
  piece.SetVelocity({-2, 7});
  piece.SetAngularVelocity(300);
  scene.Begin();
  for (int i = 0; i < 100; ++i) {
    scene.Frame(kStep);
    ASSERT_NEAR(piece.Object().Position().x, other.Position().x, 1e-4f) << "frame " << i;
    ASSERT_NEAR(piece.Object().Position().y, other.Position().y, 1e-4f) << "frame " << i;
    ASSERT_NEAR(piece.Object().Rotation(), other.Rotation(), 0.01f) << "frame " << i;
  }
}

// Hidden, a piece stays where it was; shown again it starts at rest where the game put it.
TEST_F(ThrownPieces, AHiddenPieceWaitsAndStartsAtRestWhereItsObjectIsWhenShown) {
  RigidBody& piece = Piece({0, 0, 0});
  piece.SetVelocity({2, 5});
  scene.Begin();
  Steps(10);
  SceneObject& o = piece.Object();
  o.SetActive(false);
  const Vec3 hidden = o.Position();
  Steps(50);
  EXPECT_EQ(o.Position().x, hidden.x);
  EXPECT_EQ(o.Position().y, hidden.y);
  o.SetPosition({-3, 4, 0});
  o.SetActive(true);
  EXPECT_EQ(piece.Velocity().y, 0) << "at rest from the moment it is shown";
  Steps(1);
  const Vec2 expected = Flight({-3, 4}, {}, 0.5f, kStep);
  EXPECT_EQ(o.Position().x, -3.0f);
  EXPECT_NEAR(o.Position().y, expected.y, 1e-5f);
}

struct Handling {
  const char* name;
  bool startsHidden;     // made in the pool, never shown yet
  bool hiddenFirst;      // back to its pool and out again in the same frame
  bool placedThenShown;  // else shown, then placed
};

class APooledPiece : public ThrownPieces, public testing::WithParamInterface<Handling> {};

// However a pool hands a piece out, it flies from where the game put it with the push it got.
TEST_P(APooledPiece, FliesFromWhereTheGamePutIt) {
  const Handling& c = GetParam();
  RigidBody& piece = Piece({5, 5, 0}, 0.5f, !c.startsHidden);
  piece.SetVelocity({-1, 1});
  scene.Begin();
  Steps(20);
  SceneObject& o = piece.Object();
  if (c.hiddenFirst) o.SetActive(false);
  if (c.placedThenShown) o.SetPosition({0.5f, -1, 0});
  o.SetActive(true);
  piece.SetVelocity({3, 2});
  if (!c.placedThenShown) o.SetPosition({0.5f, -1, 0});
  Steps(25);
  const Vec2 expected = Flight({0.5f, -1}, {3, 2}, 0.5f, 25 * kStep);
  EXPECT_NEAR(o.Position().x, expected.x, 1e-3f);
  EXPECT_NEAR(o.Position().y, expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ways, APooledPiece,
                         testing::Values(Handling{"madeHiddenShownThenPlaced", true, false, false},
                                         Handling{"madeHiddenPlacedThenShown", true, false, true},
                                         Handling{"hiddenAndShownInOneFrame", false, true, false},
                                         Handling{"hiddenAndPlacedThenShownInOneFrame", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A live piece moved by the game jumps there when told and flies on at its own speed; untold,
// the body keeps its own place.
TEST_F(ThrownPieces, PlaceAtObjectMovesALivePieceAndKeepsItsSpeed) {
  RigidBody& piece = Piece({0, 0, 0}, 0);
  piece.SetVelocity({1, 0});
  scene.Begin();
  Steps(10);
  SceneObject& o = piece.Object();
  o.SetPosition({0, 2, 0});
  Steps(1);
  EXPECT_NEAR(o.Position().y, 0, 1e-5f) << "the body's place wins over an untold move";
  o.SetPosition({0, 2, 0});
  piece.PlaceAtObject();
  Steps(10);
  EXPECT_NEAR(o.Position().x, 1 * 10 * kStep, 1e-4f);
  EXPECT_NEAR(o.Position().y, 2, 1e-5f);
}

// Pieces on no hinge are stepped apart from the chains; a hinge that takes one later still holds.
TEST_F(ThrownPieces, ALoosePieceTakenByAHingeLaterIsHeldByIt) {
  SceneObject& hook = scene.CreateObject("hook");
  hook.SetPosition({1, 2, 0});
  RigidBody& hookBody = hook.Add<RigidBody>();
  hookBody.kinematic = true;
  RigidBody& hung = Piece({0, 0, 0}, 1);
  RigidBody& carrier = Piece({-2, 0, 0}, 1);
  SceneObject& link = scene.CreateObject("link");
  link.SetPosition({-2, -kLink, 0});
  link.Add<RigidBody>();
  scene.Begin();
  Steps(5);
  hung.Object().Add<Hinge>().Connect(&hookBody, {});
  hung.Object().Get<Hinge>()->anchor = {0, kLink * 0.5f};
  Hinge& underCarrier = link.Add<Hinge>();
  underCarrier.anchor = {0, kLink * 0.5f};
  underCarrier.Connect(&carrier, {0, -kLink * 0.5f});
  float widest = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    const Vec2 top = link.TransformPoint({0, kLink * 0.5f, 0}).XY();
    const Vec2 bottom = carrier.Object().TransformPoint({0, -kLink * 0.5f, 0}).XY();
    widest = std::max(widest, (top - bottom).Length());
  }
  const Vec2 held = hung.Object().TransformPoint({0, kLink * 0.5f, 0}).XY();
  EXPECT_NEAR(held.x, 1, 0.02f);
  EXPECT_NEAR(held.y, 2, 0.02f);
  EXPECT_LT(widest, 0.02f) << "the link hung from a falling piece came apart from it";
  EXPECT_LT(carrier.Object().Position().y, -10) << "the carrier still falls";
}

}  // namespace
}  // namespace updraft
