/*
 * Runs one burst piece: being taken from the pool sets a flag, and the next activation uses up
 * that flag, throws and dresses the piece and starts the timer that hands it back.
 */
#include "shops/fall_from_buy_upgrade_effect.hpp"

#include <cassert>

#include "platform/joints/rigid_body.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"
#include "player/piece_throw.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {

void FallFromBuyUpgradeEffect::Awake() {
  myRigid = Object().Get<RigidBody>();
  theSprite = Object().Get<Sprite>();
  assert(myRigid && theSprite && "a burst piece needs a rigid body and a sprite");
}

void FallFromBuyUpgradeEffect::Start() {
  // An owner assigned beforehand is kept.
  if (!upgradesShopManager) upgradesShopManager = Find<UpgradesShopManager>();
}

void FallFromBuyUpgradeEffect::OnActivated() {
  if (!taken) return;
  taken = false;
  // The assert in Awake vanishes in builds with NDEBUG, so the parts are checked again here.
  if (!myRigid || !theSprite) return;
  Random& random = *GetServices().random;
  ThrowPiece(*myRigid, random, x, y, r);
  DressPiece(random, Object(), *theSprite, a, size);
  StartSequence("Hide", Hide());
}

Sequence FallFromBuyUpgradeEffect::Hide() {
  co_await Wait(timeToHide);
  if (upgradesShopManager) upgradesShopManager->AddToParticlePool(*this);
  else Object().SetActive(false);
}

}  // namespace updraft
