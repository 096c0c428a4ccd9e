/*
 * Runs one reward particle's life: each activation throws it, plays its spin and starts the
 * countdown that ends with it back in the pool.
 */
#include "shops/fall_from_buy_effect.hpp"

#include "platform/anim/animator.hpp"
#include "platform/joints/rigid_body.hpp"
#include "platform/services/random.hpp"
#include "player/piece_throw.hpp"
#include "shops/buy_something_pooling.hpp"

namespace updraft {

void FallFromBuyEffect::Awake() {
  myRigid = Object().Get<RigidBody>();
  anim = Object().Get<Animator>();
}

void FallFromBuyEffect::Start() { buySomethingPooling = Find<BuySomethingPooling>(); }

void FallFromBuyEffect::OnActivated() {
  if (myRigid) ThrowPiece(*myRigid, *GetServices().random, x, y, r);
  if (anim) anim->Play("coinAnim");
  StartSequence("Hide", Hide());
}

Sequence FallFromBuyEffect::Hide() {
  co_await Wait(timeToHide);
  // Without a pool owner in the scene the particle is only switched off.
  if (buySomethingPooling) {
    buySomethingPooling->AddToParticlePool(Object());
  } else {
    Object().SetActive(false);
  }
}

}  // namespace updraft
