#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class Camera;
class CoinBombCoin;
class GameManager;

// The coin-bomb pickup (tag "powerups"), one object of the spawner. Taken during a run it rides
// just above the character and fires its tokens one every 0.1 s into the coin counter; each is
// worth more coins the higher the coin-bomb upgrade: a bomb of level B pays 10 + 5 B in all.
class CoinBomb : public Behaviour {
 public:
  static constexpr float kFireEvery = 0.1f;
  static constexpr float kRideAbove = 1.3f;
  static constexpr float kRideTime = 0.1f;
  // The power-up state lasts 12.7 tokens' worth: a little longer than the firing.
  static constexpr float kStateCoins = 12.7f;

  GameManager* gm = nullptr;
  int coinsToSpawn = 10;  // tokens still to fire
  bool collected = false;
  SceneObject* theSun = nullptr;  // the glow behind the untaken pickup
  float yPosition = 0;
  float moveSpeed = 0;
  bool half = false;  // which tokens get the extra coin at odd levels; kept from bomb to bomb
  CoinBombCoin* theSpawnCoin = nullptr;
  int saveCoinsToSpawn = 10;
  Camera* cam = nullptr;
  Animator* anim = nullptr;  // "coinBombAnim" while firing

  void Awake() override;
  void Start() override;
  void OnActivated() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  void StopCoinBomb();
  void StartSpawnCoin();
  // What one token is worth at coin-bomb level `level`.
  static int TokenValue(int level, bool half);

 private:
  void FireToken();
  Sequence SpawnCoin();
};

}  // namespace updraft
