#pragma once

#include <array>
#include <cstddef>

#include "platform/core/object_pool.hpp"

namespace updraft {

// The four small pools of visual effects: the character's move puffs, the puff of a breaking
// saw, the coin bomb's tokens and the death debris. Filled when the scene starts; puffs and
// tokens go back by themselves (ObjectPool::Return), and every death reuses the same debris.
class EffectPools : public Behaviour {
 public:
  static constexpr std::size_t kDieThrowPieces = 20;

  Template smoke, smokeEnd, coinsBombCoin, DieThrow;
  // The pooled objects wait under these.
  SceneObject* poolingSmoke = nullptr;
  SceneObject* poolingSmokeEnd = nullptr;
  SceneObject* poolingCoinsBomsCoin = nullptr;
  SceneObject* poolingDieThrow = nullptr;
  ObjectPool objectsSmoke, objectsSmokeEnd, objectsCoinsBomsCoins;
  std::array<SceneObject*, kDieThrowPieces> objectsDieThrow{};  // the same pieces at every death
  // How many each pool makes when the scene starts.
  int howManySmokes = 5;
  int howManySmokesEnd = 1;
  int howManyCoinsBomsCoins = 4;

  void Start() override;

  // One object from its pool (which grows by one when empty), already active.
  SceneObject& TakeSmoke() { return TakeActive(objectsSmoke, instance); }
  SceneObject& TakeSmokeEnd() { return TakeActive(objectsSmokeEnd, instanceEnd); }
  SceneObject& TakeCoinsBomsCoin() { return TakeActive(objectsCoinsBomsCoins, instanceCoinsBomsCoin); }
  // The last object each of those took.
  SceneObject* instance = nullptr;
  SceneObject* instanceEnd = nullptr;
  SceneObject* instanceCoinsBomsCoin = nullptr;
  // Puts away every piece of debris still flying (clearing the course).
  void HideDieThrow();

 private:
  static SceneObject& TakeActive(ObjectPool& pool, SceneObject*& taken);
};

}  // namespace updraft
