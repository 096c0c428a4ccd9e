/*
 * Carries one token from pool to counter and back. The bomb takes it, places it and calls
 * SetCoins; Update then eases it towards the counter relative to the camera, and on arrival Pay
 * credits the coins and returns it to the pool.
 */
#include "pickups/coin_bomb_coin.hpp"

#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "pickups/coin.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object_pool.hpp"
#include "platform/render/camera.hpp"
#include "player/camera_shake.hpp"
#include "audio_ui/number_text.hpp"

namespace updraft {

void CoinBombCoin::Awake() {
  gm = Find<GameManager>();
  anim = Object().Get<Animator>();
}

void CoinBombCoin::Start() {
  gameplayMenuManager = Find<GameplayMenuManager>();
  cam = GetScene().mainCamera;
}

void CoinBombCoin::OnActivated() {
  if (notFitstTime) {
    if (gm) {
      SoundEffects::Play("coin");
      if (gm->shake) gm->shake->Shake(0.03f, 0.02f);
    }
  }
  notFitstTime = true;
  // Tokens are reused, so speed left from the last flight would throw off the start of this one.
  moveSpeed = 0;
  moveSpeed2 = 0;
  if (anim) anim->Play("coinAnim");
}

void CoinBombCoin::SetCoins(int coins) {
  coinsNum = coins;
  if (coinsNum <= 1) {
    SetPlainText(coinsNumText, "");
  } else {
    SetNumberText(coinsNumText, "x", coinsNum);
  }
}

// Flies like a collected coin and pays on arrival at the counter.
void CoinBombCoin::Update() {
  if (!cam) return;
  const float dt = GetTime().deltaTime;
  const Vec3 camera = cam->Object().Position();
  const Vec3 p = Object().Position();
  x = SmoothDamp(p.x, camera.x + Coin::kCounter.x, moveSpeed, Coin::kFlyTime, dt);
  y = SmoothDamp(p.y, camera.y + Coin::kCounter.y, moveSpeed2, Coin::kFlyTime, dt);
  Object().SetPosition({x, y, p.z});
  // Smoothing only creeps up on its target, so arrival is a corner short of it: with the camera at
  // (0, 100) the token heads for (-2.6, 105.4) and pays from x <= -2.1 and y >= 104.6.
  if (x <= camera.x + Coin::kArrived.x && y >= camera.y + Coin::kArrived.y) Pay();
}

void CoinBombCoin::Pay() {
  if (!gameplayMenuManager && gm) gameplayMenuManager = gm->gameplayMenuManager;
  if (gameplayMenuManager) {
    // One call per coin, so a token worth 3 calls three times, while the icon bounces once per
    // token.
    for (int i = 0; i < coinsNum; ++i) gameplayMenuManager->addCoin();
    gameplayMenuManager->ScaleTheCoinIcon();
  }
  MoveBackToPool();
}

// Back under the pool's holder: the bomb had handed it to the camera.
void CoinBombCoin::MoveBackToPool() {
  ObjectPool::Return(Object());
}

}  // namespace updraft
