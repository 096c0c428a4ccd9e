/*
 * Decides what a touch does and carries out the character's side of it: Touch itself spends the
 * shield or ends the run, while breaking the hazard is left to the caller, which asks BreaksHazard
 * about the result.
 */
#include "hazards/hazard_contact.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

ContactResult HazardContact::Touch(GameManager* gm, const Collider& other, bool broken) {
  if (other.Tag() != "Player" || broken) return ContactResult::Ignored;
  if (!RunFlags::playing || !gm) return ContactResult::Ignored;
  // A gate's carry runs behind the course, where nothing can be hit.
  if (!gm->players.empty() && gm->Player().isTeleporting) return ContactResult::Ignored;
  // Tested before PlayerProtected, so with both flags set the shield is still spent.
  if (RunFlags::PlayerProtectedFromShield) {
    gm->BreakTheShield();
    return ContactResult::ShieldBroken;
  }
  if (!RunFlags::PlayerProtected) {
    gm->Dead();
    return ContactResult::Killed;
  }
  return ContactResult::Protected;
}

bool HazardContact::BreakKeyHeld(const Input& input) {
  return RunFlags::developmentKeys && input.KeyHeld(Key::J);
}

}  // namespace updraft
