/*
 * Fills the effect pools up front, so that puffs, tokens and debris are switched on and off during
 * play instead of being created each time.
 */
#include "game_flow/effect_pools.hpp"

namespace updraft {

void EffectPools::Start() {
  Scene& scene = GetScene();
  objectsSmoke = ObjectPool(scene, smoke, poolingSmoke);
  objectsSmokeEnd = ObjectPool(scene, smokeEnd, poolingSmokeEnd);
  objectsCoinsBomsCoins = ObjectPool(scene, coinsBombCoin, poolingCoinsBomsCoin);
  for (int i = 0; i < howManySmokes; ++i) objectsSmoke.Grow();
  for (int i = 0; i < howManySmokesEnd; ++i) objectsSmokeEnd.Grow();
  for (int i = 0; i < howManyCoinsBomsCoins; ++i) objectsCoinsBomsCoins.Grow();
  // The loop variable is a reference to the array slot, so the new pieces are stored in
  // objectsDieThrow itself.
  for (SceneObject*& debris : objectsDieThrow) {
    debris = &scene.Instantiate(DieThrow, poolingDieThrow);
    debris->SetActive(false);
  }
}

// `taken` refers to the caller's field, which thus remembers the object after the call.
SceneObject& EffectPools::TakeActive(ObjectPool& pool, SceneObject*& taken) {
  taken = &pool.Take();
  taken->SetActive(true);
  return *taken;
}

void EffectPools::HideDieThrow() {
  for (SceneObject* debris : objectsDieThrow)
    if (debris && debris->ActiveSelf()) debris->SetActive(false);
}

}  // namespace updraft
