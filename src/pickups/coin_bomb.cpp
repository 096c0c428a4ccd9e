/*
 * Runs one bomb from touch to hiding itself. The trigger sets collected, which lets Update carry
 * the object along with the character, and starts a sequence that fires one token per pass and
 * restarts itself. When coinsToSpawn reaches zero, StopCoinBomb puts the object back as it was for
 * the spawner's next use.
 */
#include "pickups/coin_bomb.hpp"

#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "pickups/coin_bomb_coin.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void CoinBomb::Awake() {
  if (!anim) anim = Object().Get<Animator>();
  // Firing counts coinsToSpawn down, so the configured number is kept here for OnActivated and
  // StopCoinBomb to refill from.
  saveCoinsToSpawn = coinsToSpawn;
}

void CoinBomb::Start() {
  gm = Find<GameManager>();
  cam = GetScene().mainCamera;
}

// Shown again by the spawner: whatever the last bomb left (cut short when the course was
// cleared) starts over, with the whole count of tokens.
void CoinBomb::OnActivated() {
  collected = false;
  moveSpeed = 0;
  coinsToSpawn = saveCoinsToSpawn;
  if (theSun) theSun->SetActive(true);
  if (anim) anim->enabled = false;
}

void CoinBomb::OnTriggerEnter(Collider& other) {
  if (other.Tag() != "Player" || !RunFlags::playing || collected) return;
  if (!gm) gm = Find<GameManager>();
  if (!gm || gm->players.empty()) return;
  collected = true;
  // The ride starts from the pickup's own height, so Update eases it up or down instead of
  // jumping.
  yPosition = Object().Position().y;
  if (theSun) theSun->SetActive(false);
  gm->Player().StartCoinBomb(kStateCoins);
  if (anim) anim->enabled = true;
  StartSpawnCoin();
}

void CoinBomb::Update() {
  if (!collected || !gm || gm->players.empty()) return;
  const Vec3 player = gm->Player().Object().Position();
  yPosition = SmoothDamp(yPosition, player.y + kRideAbove, moveSpeed, kRideTime, GetTime().deltaTime);
  Object().SetPosition({player.x, yPosition, player.z});
}

void CoinBomb::StartSpawnCoin() {
  StartSequence("SpawnCoin", SpawnCoin());
}

Sequence CoinBomb::SpawnCoin() {
  if (coinsToSpawn <= 0) {
    StopCoinBomb();
    co_return;
  }
  if (anim) anim->Play("coinBombAnim");
  co_await Wait(kFireEvery);
  // The count drops even when no token could be taken, so the bomb ends in any case.
  FireToken();
  --coinsToSpawn;
  StartSpawnCoin();
}

// Half of an odd level is lost in the division, so every other token makes up for it. At level 3
// tokens alternate between 1 + 2 = 3 and 1 + 1 = 2, and ten of them pay 25; at level 2 each pays
// 2.
int CoinBomb::TokenValue(int level, bool half) {
  if (level < 0) level = 0;  // a damaged profile: the bomb pays as at level 0
  return level / 2 + (level % 2 != 0 && half ? 2 : 1);
}

void CoinBomb::FireToken() {
  if (!gm || !gm->effectPools) return;
  half = !half;
  SceneObject& token = gm->effectPools->TakeCoinsBomsCoin();
  const Vec3 p = Object().Position();
  token.SetPosition({p.x + 0.2f, p.y, p.z});
  if (cam) token.SetParent(&cam->Object());
  theSpawnCoin = token.Get<CoinBombCoin>();
  if (theSpawnCoin) theSpawnCoin->SetCoins(TokenValue(gm->coinsBomb, half));
}

void CoinBomb::StopCoinBomb() {
  collected = false;
  if (theSun) theSun->SetActive(true);
  if (anim) {
    anim->enabled = false;
    // The animator is off by now and will not restore the scale itself.
    anim->Object().SetLocalScale({1, 1, 1});
  }
  coinsToSpawn = saveCoinsToSpawn;
  Object().SetActive(false);
}

}  // namespace updraft
