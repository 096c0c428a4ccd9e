#include "pickups/coin.hpp"

#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object_pool.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void Coin::Awake() {
  anim = Object().Get<Animator>();
  line = Object().Get<Line>();
}

void Coin::Start() {
  gameplayMenuManager = Find<GameplayMenuManager>();
  cam = GetScene().mainCamera;
  gm = Find<GameManager>();
  line = Object().Get<Line>();
}

void Coin::OnActivated() {
  if (anim) anim->Play("coinAnim");
  once2 = false;
  once = false;
  collected = false;
  // A coin laid again starts unpulled, with its line off and its easing at rest.
  StopPull();
  moveSpeed = 0;
  moveSpeed2 = 0;
}

// Only a return takes a coin out of play (it waits under its pool's holder again).
void Coin::OnDeactivated() {
  collected = false;
  once = true;
}

void Coin::OnTriggerEnter(Collider& other) {
  // Counts whether or not a run is in progress: a coin touched as the run ends still arrives.
  if (other.Tag() != "Player" || collected) return;
  StopPull();
  SoundEffects::Play("coin");
  collected = true;
  if (cam) Object().SetParent(&cam->Object());
}

void Coin::Update() {
  if (collected)
    FlyToCounter();
  else if (coinMagnet)
    FollowMagnet();
  if (RunFlags::playing || once2) return;
  // The run is over: pulls stop and their lines vanish; flying coins still arrive.
  coinMagnet = false;
  if (line) line->enabled = false;
  once2 = true;
}

void Coin::FlyToCounter() {
  if (!cam) return;
  const float dt = GetTime().deltaTime;
  const Vec3 camera = cam->Object().Position();
  const Vec3 p = Object().Position();
  x = SmoothDamp(p.x, camera.x + kCounter.x, moveSpeed, kFlyTime, dt);
  y = SmoothDamp(p.y, camera.y + kCounter.y, moveSpeed2, kFlyTime, dt);
  Object().SetPosition({x, y, p.z});
  if (x <= camera.x + kArrived.x && y >= camera.y + kArrived.y && !once) Count();
}

void Coin::Count() {
  if (!gameplayMenuManager && gm) gameplayMenuManager = gm->gameplayMenuManager;
  if (gameplayMenuManager) {
    gameplayMenuManager->addCoin();
    gameplayMenuManager->ScaleTheCoinIcon();
  }
  MoveBackToPool();
}

void Coin::FollowMagnet() {
  if (!gm || gm->players.empty()) return;
  const float dt = GetTime().deltaTime;
  const Vec3 player = gm->Player().Object().Position();
  const Vec3 p = Object().Position();
  // The pull closes the gap as seen from the character, which carries the coin along: chasing
  // the climbing character itself would trail it by its speed times the smoothing time, out of
  // reach on a fast run.
  pullOffset.x = SmoothDamp(pullOffset.x, 0, moveSpeed, coinMagnetPower, dt);
  pullOffset.y = SmoothDamp(pullOffset.y, 0, moveSpeed2, coinMagnetPower, dt);
  x = player.x + pullOffset.x;
  y = player.y + pullOffset.y;
  Object().SetPosition({x, y, p.z});
  if (!line) return;
  line->from = Object().Position();
  line->to = player;
}

void Coin::MoveBackToPool() {
  ObjectPool::Return(Object());
}

void Coin::StartMagnet() {
  // A coin already on its way to the counter is past the magnet's reach.
  if (collected || !Object().ActiveInHierarchy()) return;
  StopPullSequence();
  pullStarted = true;
  StartSequence("StartMagnet2", StartMagnet2());
}

// The pull tightens over 0.3 s and then holds until the coin is touched.
Sequence Coin::StartMagnet2() {
  if (!coinMagnet && gm && !gm->players.empty()) {
    const Vec3 from = Object().Position() - gm->Player().Object().Position();
    pullOffset = {from.x, from.y};
    moveSpeed = 0;
    moveSpeed2 = 0;
  }
  coinMagnet = true;
  if (line) line->enabled = true;
  coinMagnetPower = 0.3f;
  co_await Wait(0.1f);
  coinMagnetPower = 0.2f;
  co_await Wait(0.1f);
  coinMagnetPower = 0.1f;
  co_await Wait(0.1f);
  coinMagnetPower = 0.05f;
}

void Coin::StopPullSequence() {
  if (!pullStarted) return;
  pullStarted = false;
  StopSequence("StartMagnet2");
}

void Coin::StopPull() {
  StopPullSequence();
  coinMagnet = false;
  if (line) line->enabled = false;
}

}  // namespace updraft
