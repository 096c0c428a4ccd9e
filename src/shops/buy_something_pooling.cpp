/*
 * Plays the reward shower: a cash sound, then a chain of ShootCoins sequences, each of which
 * waits, checks that a giving menu still shows, launches one burst and starts the next. The place,
 * the kind and the burst counter are members read at every burst, so a call made during a shower
 * also changes the bursts still to come.
 */
#include "shops/buy_something_pooling.hpp"

#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "player/camera_shake.hpp"

namespace updraft {

void BuySomethingPooling::Start() {
  gm = Find<GameManager>();
  particlePool = ObjectPool(GetScene(), buyCoinFalling, &Object());
  // Twenty bursts 0.12 s apart last about 2.4 s, less than a particle's default 3 s out of the
  // pool, so one full shower needs 20 x 3 = 60 particles at once.
  for (int i = 0; i < howManySpawns; ++i) GrowParticlePool();
}

void BuySomethingPooling::GrowParticlePool() { particlePool.Grow(); }

void BuySomethingPooling::AddToParticlePool(SceneObject& object) { particlePool.Add(object); }

void BuySomethingPooling::BuyEffectAt(SceneObject* position, bool gems) {
  thePosition = position;
  gem = gems;
  BuyEffect();
}

void BuySomethingPooling::BuyEffect() {
  SoundEffects::Play("cash");
  StartSequence("ShootCoins", ShootCoins());
}

// The menus that hand out coins or gems; a shower stops once none of them shows.
bool BuySomethingPooling::GivingMenuShowing() const {
  if (!gm) return false;
  for (const SceneObject* menu : {gm->coinsShop, gm->deadMenu, gm->wheel, gm->OutOfCoinsMenu, gm->gemAfterAdMenu,
                                  gm->chest})
    if (menu && menu->ActiveInHierarchy()) return true;
  return false;
}

Sequence BuySomethingPooling::ShootCoins() {
  co_await Wait(kBurstGap);
  if (!GivingMenuShowing()) {
    // Cleared on both ways out, so the next shower starts from zero.
    count = 0;
    co_return;
  }
  ++count;
  if (gm && gm->shake) gm->shake->Shake(kShakeAmount, kShakeSeconds);
  for (int i = 0; i < kParticlesPerBurst; ++i) ShootParticle();
  SoundEffects::Play("coin");
  if (count >= kBurstsPerShower) {
    count = 0;
    co_return;
  }
  StartSequence("ShootCoins", ShootCoins());
}

// Gems fall still; coins spin.
void BuySomethingPooling::ShootParticle() {
  instance = &particlePool.Take();
  instance->SetActive(true);
  if (thePosition) {
    const Vec3 at = thePosition->Position();
    instance->SetPosition({at.x, at.y, 0});
  }
  // Particles are reused for both kinds, so the animator and the picture are set again on every
  // take.
  if (Animator* anim = instance->Get<Animator>()) anim->enabled = !gem;
  if (Sprite* sprite = instance->Get<Sprite>()) sprite->picture = gem ? gemImage : coinImage;
}

}  // namespace updraft
