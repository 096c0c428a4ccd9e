#include "hazards/gate.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/physics/collider.hpp"

namespace updraft {

void Gate::Start() {
  gm = Find<GameManager>();
}

void Gate::OnTriggerEnter(Collider& other) {
  if (other.Tag() != "Player" || !GameManager::playing || !gm || !portal2) return;
  if (GameManager::PlayerProtected || GameManager::PlayerProtectedFromShield) return;
  gm->TeleportPlayer(portal2->Position());
}

}  // namespace updraft
