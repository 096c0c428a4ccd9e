#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Body;
class Random;
class Sprite;

// Throws a piece up with a random push (x in [-3, 3], y in [1, 12]) and spin r in [1, 10]
// degrees per 1/60 s, clockwise when thrown right; what was drawn comes back in x, y and r.
void ThrowPiece(Body& body, Random& random, float& x, float& y, float& r);

// One of the twenty pieces of debris thrown when the character dies: it flies off with a
// random push and spin under gravity, then hides. The character colours and places it before
// activating it.
class FallFromDieEffect : public Behaviour {
 public:
  float x = 0;  // the push
  float y = 0;
  float r = 0;  // spin, degrees per 1/60 s
  Body* myRigid = nullptr;
  float timeToHide = 3;
  Sprite* theSprite = nullptr;
  float a = 1;     // opacity
  float size = 1;  // scale

  void Awake() override;
  void OnActivated() override;

 protected:
  // Where the piece goes when its time is up: out of sight, or back to a pool.
  virtual void PutAway() { Object().SetActive(false); }

 private:
  Sequence Hide();
};

}  // namespace updraft
