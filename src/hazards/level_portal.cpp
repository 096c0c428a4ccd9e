/*
 * Picks the portal's direction from the camera's background at each activation, and on the
 * player's first entry asks the game manager for that colour change.
 */
#include "hazards/level_portal.hpp"

#include "audio_ui/audio_manager.hpp"
#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void LevelPortal::Awake() {
  gm = Find<GameManager>();
  theSprite = Object().Get<Sprite>();
}

void LevelPortal::Start() {
  audioManager = Find<AudioManager>();
}

void LevelPortal::OnActivated() {
  if (theSun) theSun->SetActive(true);
  once = false;
  const Camera* camera = GetScene().mainCamera;
  // A background equal to camColor1 gives 1 and the purple picture; any other colour, or a missing
  // camera or manager, gives 0 and green.
  lvlNumber = gm && camera && camera->background == gm->camColor1 ? 1 : 0;
  ShowPicture();
}

void LevelPortal::OnTriggerEnter(Collider& other) {
  if (other.Tag() != "Player" || !RunFlags::playing || once || !gm) return;
  once = true;
  SoundEffects::Play("powerUp");
  // Set before the colour change is called, so currentPortal already names this portal while that
  // call runs.
  gm->currentPortal = this;
  if (lvlNumber == 0) gm->ChangeCameraColorBack();
  if (lvlNumber == 1) gm->ChangeCameraColor();
}

void LevelPortal::ChangePortalColor() {
  if (!theSprite) return;
  // The reverse of ShowPicture: a portal at 1 goes from purple to green, while lvlNumber itself is
  // left alone.
  if (lvlNumber == 1) theSprite->picture = picGreen;
  if (lvlNumber == 0) theSprite->picture = picPurple;
}

void LevelPortal::ShowPicture() {
  if (theSprite) theSprite->picture = lvlNumber == 1 ? picPurple : picGreen;
}

}  // namespace updraft
