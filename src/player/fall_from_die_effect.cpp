/*
 * Throws and dresses the piece afresh on each activation, then deactivates it after timeToHide
 * seconds, ready to be activated again.
 */
#include "player/fall_from_die_effect.hpp"

#include <cassert>

#include "platform/physics/body.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"
#include "player/piece_throw.hpp"

namespace updraft {

void FallFromDieEffect::Awake() {
  myRigid = Object().Get<Body>();
  theSprite = Object().Get<Sprite>();
  assert(myRigid && theSprite && "a debris piece needs a body and a sprite");
}

void FallFromDieEffect::OnActivated() {
  // Builds with NDEBUG drop the assert in Awake, so a missing part is caught here too.
  if (!myRigid || !theSprite) return;
  Random& random = *GetServices().random;
  ThrowPiece(*myRigid, random, x, y, r);
  DressPiece(random, Object(), *theSprite, a, size);
  StartSequence("Hide", Hide());
}

Sequence FallFromDieEffect::Hide() {
  co_await Wait(timeToHide);
  Object().SetActive(false);
}

}  // namespace updraft
