#include "hazards/level_ship.hpp"

#include "audio_ui/audio_manager.hpp"
#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void LevelShip::Start() {
  gm = Find<GameManager>();
  audioManager = Find<AudioManager>();
}

bool LevelShip::ShipShowing() const {
  return !ship || ship->ActiveSelf();
}

void LevelShip::OnTriggerEnter(Collider& other) {
  if (other.Tag() != "Player" || !RunFlags::playing || !gm || !ShipShowing()) return;
  SoundEffects::Play("powerUp");
  if (lvlNumber == 0) gm->ChangeCameraColorBack();
  if (lvlNumber == 1) gm->ChangeCameraColor();
  if (ship) ship->SetActive(false);
}

// Every run starts from the bottom of the course: a character far below a gone ship is on a
// new run, which meets the ship again.
void LevelShip::Update() {
  if (ShipShowing() || !gm || gm->players.empty()) return;
  if (gm->Player().Object().Position().y < Object().Position().y - rearmBelow) ship->SetActive(true);
}

}  // namespace updraft
