/*
 * Hands the touch on to the player controller's Boost and deactivates the object; the guards come
 * first because Player() needs a non-empty players list.
 */
#include "pickups/boost_pickup.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void BoostPickup::Start() {
  gm = Find<GameManager>();
}

void BoostPickup::OnTriggerEnter(Collider& other) {
  if (other.Tag() != "Player" || !RunFlags::playing) return;
  if (!gm || gm->players.empty()) return;
  gm->Player().Boost();
  Object().SetActive(false);
}

}  // namespace updraft
