/*
 * Draws a piece's random motion and look, applies them, and hands the drawn values back through
 * the reference parameters. Both ThrowPiece overloads share one draw and differ only in how their
 * body takes the velocities.
 */
#include "player/piece_throw.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/joints/rigid_body.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"

namespace updraft {
namespace {

constexpr float kSpinFrameRate = 60;  // the spin is tuned per frame at 60 Hz

}  // namespace

PieceThrow PieceThrow::Draw(Random& random) {
  PieceThrow t;
  t.x = random.Range(-3.0f, 3.0f);
  t.y = random.Range(1.0f, 12.0f);
  t.r = random.Range(1.0f, 10.0f);
  return t;
}

// A body rate, so the spin keeps time at any frame rate.
float PieceThrow::Spin() const { return (x > 0 ? -r : r) * kSpinFrameRate; }

void ThrowPiece(Body& body, Random& random, float& x, float& y, float& r) {
  const PieceThrow t = PieceThrow::Draw(random);
  x = t.x;
  y = t.y;
  r = t.r;
  body.velocity = t.Velocity();
  // With x = 2 and r = 5 the spin is -5 * 60 = -300 degrees per second; with x = -2 it is +300.
  body.angularVelocity = t.Spin();
}

void ThrowPiece(RigidBody& body, Random& random, float& x, float& y, float& r) {
  const PieceThrow t = PieceThrow::Draw(random);
  x = t.x;
  y = t.y;
  r = t.r;
  body.SetVelocity(t.Velocity());
  body.SetAngularVelocity(t.Spin());
}

void DressPiece(Random& random, SceneObject& piece, Sprite& sprite, float& a, float& size) {
  a = random.Range(0.65f, 1.0f);
  sprite.color.a = a;
  size = random.Range(1.0f, 1.876f);
  // The size replaces the x and y scale instead of multiplying it, so a piece dressed repeatedly
  // does not keep growing.
  const Vec3 scale = piece.LocalScale();
  piece.SetLocalScale({size, size, scale.z});
}

}  // namespace updraft
