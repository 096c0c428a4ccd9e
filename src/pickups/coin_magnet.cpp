/*
 * Passes the touch to the player controller's StartMagnet, then deactivates itself; outside a run,
 * or with no player, it stays active and can be touched again.
 */
#include "pickups/coin_magnet.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void CoinMagnet::Start() {
  gm = Find<GameManager>();
}

void CoinMagnet::OnTriggerEnter(Collider& other) {
  if (other.Tag() != "Player" || !RunFlags::playing) return;
  if (!gm || gm->players.empty()) return;
  gm->Player().StartMagnet();
  Object().SetActive(false);
}

}  // namespace updraft
