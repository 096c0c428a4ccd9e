#pragma once

#include "platform/core/math.hpp"

namespace updraft {

class Body;
class Random;
class RigidBody;
class SceneObject;
class Sprite;

// The random push and spin of a thrown piece (death debris, a shower's coin or gem, a burst's
// star): x in [-3, 3], y in [1, 12], and r in [1, 10] degrees per 1/60 s, clockwise when thrown
// right. Drawn x, y, r in that order, whatever body carries the piece.
struct PieceThrow {
  float x = 0;
  float y = 0;
  float r = 0;

  static PieceThrow Draw(Random& random);
  Vec2 Velocity() const { return {x, y}; }
  float Spin() const;  // degrees per second
};

// Draws a throw, hands it to the body and gives back what was drawn in x, y and r.
void ThrowPiece(Body& body, Random& random, float& x, float& y, float& r);
void ThrowPiece(RigidBody& body, Random& random, float& x, float& y, float& r);

// After the throw, a debris-like piece is faded to a random a in [0.65, 1] (keeping its colour)
// and grown to a random size in [1, 1.876] (keeping its z scale), drawn in that order.
void DressPiece(Random& random, SceneObject& piece, Sprite& sprite, float& a, float& size);

}  // namespace updraft
