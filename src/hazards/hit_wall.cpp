/*
 * Passes the player's bump during a run on to the character, then switches the wall's own collider
 * off for kDeafTime.
 */
#include "hazards/hit_wall.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void HitWall::Start() {
  gm = Find<GameManager>();
  thisCollider = Object().Get<Collider>();
}

void HitWall::OnTriggerEnter(Collider& other) {
  if (other.Tag() != "Player" || !RunFlags::playing) return;
  if (!gm || gm->players.empty()) return;
  gm->Player().HitWall();
  StartSequence("ReactiveCollide", ReactiveCollide());
}

Sequence HitWall::ReactiveCollide() {
  // A wall without a collider of its own skips both switches, and the hit is still reported.
  if (thisCollider) thisCollider->enabled = false;
  co_await Wait(kDeafTime);
  if (thisCollider) thisCollider->enabled = true;
}

}  // namespace updraft
