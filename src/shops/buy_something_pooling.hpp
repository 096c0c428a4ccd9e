#pragma once

#include <string>

#include "platform/core/object_pool.hpp"

namespace updraft {

class GameManager;

// The shower of coins or gems played when the player receives either: bursts of three
// particles until twenty bursts have gone, while a menu that gives coins or gems shows. Every
// shower shares the one burst counter.
class BuySomethingPooling : public Behaviour {
 public:
  static constexpr int kParticlesPerBurst = 3;
  static constexpr int kBurstsPerShower = 20;
  static constexpr float kBurstGap = 0.12f;
  static constexpr float kShakeAmount = 0.03f;
  static constexpr float kShakeSeconds = 0.15f;

  Template buyCoinFalling;
  int count = 0;
  GameManager* gm = nullptr;
  ObjectPool particlePool;
  int howManySpawns = 60;
  SceneObject* thePosition = nullptr;  // where the next shower starts; each caller sets it
  SceneObject* instance = nullptr;     // the particle taken last
  bool gem = false;                    // each caller sets it: gems, not coins
  std::string coinImage;
  std::string gemImage;

  void Start() override;

  void BuyEffect();
  // The shower from a spot: sets `thePosition` and `gem`, then BuyEffect.
  void BuyEffectAt(SceneObject* position, bool gems);
  void GrowParticlePool();
  void AddToParticlePool(SceneObject& object);

 private:
  bool GivingMenuShowing() const;
  void ShootParticle();
  Sequence ShootCoins();
};

}  // namespace updraft
