#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class Camera;
class GameManager;
class GameplayMenuManager;
class TextLabel;

// One token fired by the coin bomb, from the controller's pool. It rides with the camera and
// flies into the coin counter, where it pays the coins it is worth; its label shows that worth
// when it is more than one.
class CoinBombCoin : public Behaviour {
 public:
  GameplayMenuManager* gameplayMenuManager = nullptr;
  float x = 0;
  float y = 0;
  float moveSpeed = 0;
  float moveSpeed2 = 0;
  Camera* cam = nullptr;
  GameManager* gm = nullptr;
  TextLabel* coinsNumText = nullptr;
  int coinsNum = 1;
  Animator* anim = nullptr;
  bool notFitstTime = false;  // the pool's own first activation makes no sound

  void Awake() override;
  void Start() override;
  void OnActivated() override;
  void Update() override;

  void SetCoins(int coins);
  void MoveBackToPool();

 private:
  void Pay();
};

}  // namespace updraft
