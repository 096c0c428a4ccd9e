#include "player/fall_from_die_effect.hpp"

#include <cassert>

#include "platform/physics/body.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"

namespace updraft {
namespace {

constexpr float kSpinFrameRate = 60;  // the spin is tuned per frame at 60 Hz

}  // namespace

void ThrowPiece(Body& body, Random& random, float& x, float& y, float& r) {
  x = random.Range(-3.0f, 3.0f);
  y = random.Range(1.0f, 12.0f);
  r = random.Range(1.0f, 10.0f);
  body.velocity = {x, y};
  // Pieces flying right spin clockwise; the spin is a body rate so it keeps time at any frame rate.
  body.angularVelocity = (x > 0 ? -r : r) * kSpinFrameRate;
}

void FallFromDieEffect::Awake() {
  myRigid = Object().Get<Body>();
  theSprite = Object().Get<Sprite>();
  assert(myRigid && theSprite && "a debris piece needs a body and a sprite");
}

void FallFromDieEffect::OnActivated() {
  if (!myRigid || !theSprite) return;
  Random& random = *GetServices().random;
  ThrowPiece(*myRigid, random, x, y, r);
  a = random.Range(0.65f, 1.0f);
  theSprite->color.a = a;
  size = random.Range(1.0f, 1.876f);
  const Vec3 scale = Object().LocalScale();
  Object().SetLocalScale({size, size, scale.z});
  StartSequence("Hide", Hide());
}

Sequence FallFromDieEffect::Hide() {
  co_await Wait(timeToHide);
  PutAway();
}

}  // namespace updraft
