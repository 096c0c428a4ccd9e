/*
 * Sends an unprotected player to the partner gate's position through the game manager, which is
 * looked up once at start.
 */
#include "hazards/gate.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void Gate::Start() {
  gm = Find<GameManager>();
}

void Gate::OnTriggerEnter(Collider& other) {
  // A gate without portal2 stops here, before the pointer is used.
  if (other.Tag() != "Player" || !RunFlags::playing || !gm || !portal2) return;
  if (RunFlags::PlayerProtected || RunFlags::PlayerProtectedFromShield) return;
  gm->TeleportPlayer(portal2->Position());
}

}  // namespace updraft
