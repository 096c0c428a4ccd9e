// The two level colour schemes and the teleport gates.
#include "game_flow/game_manager.hpp"
#include "hazards/level_portal.hpp"
#include "hazards/tiling.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"
#include "player/player_controller.hpp"

namespace updraft {

void GameManager::ChangeCameraColor() { StartSequence("ChangeColors", ChangeColors(true)); }

void GameManager::ChangeCameraColorBack() { StartSequence("ChangeColors", ChangeColors(false)); }

// Applies one whole scheme at once, with no wipe or wait of its own. ChangeColors calls it behind
// the curtain, and JustChangingColorsBack lets other moves that have their own curtain go back to
// the first scheme.
void GameManager::ApplyLevelColours(bool level2) {
  for (Tiling* t : backgrounds) level2 ? t->ChangeColors() : t->ChangeColorsBack();
  if (GetScene().mainCamera) GetScene().mainCamera->background = level2 ? camColor2 : camColor1;
  for (Sprite* panel : {pauseMenuImage, headStartImage, shieldsImage, outOfCoindImage})
    if (panel) panel->color = level2 ? menuColor2 : menuColor1;
  for (Sprite* header : {headStartHeaderImage, shieldsHeaderImage, outOfCoindHeaderImage})
    if (header) header->color = level2 ? menuHeaderColor12 : menuHeaderColor1;
  courseColour = level2 ? 2 : 1;
}

// Stops the run, swaps the scheme while the wipe plays, then sets the player down, reveals them
// and resumes. The order matters: recolouring and moving the player come before RevealPlayer, so
// neither is seen happening.
Sequence GameManager::ChangeColors(bool level2) {
  PlayWipe("changeMenu");
  playing = false;
  RefreshPauseButton();
  co_await Wait(0.5f);
  // A level ship touched before any portal has no portal to recolour or to set down at.
  if (currentPortal) {
    currentPortal->ChangePortalColor();
    if (currentPortal->theSun) currentPortal->theSun->SetActive(false);
  }
  ApplyLevelColours(level2);
  PlayerController& player = Player();
  if (currentPortal) {
    const float x = currentPortal->Object().Position().x;
    // Both stored x values change along with the scene position, so the three agree on the
    // portal's column; height and depth stay as they were.
    player.placex = x;
    player.xPosition = x;
    const Vec3 p = player.Object().Position();
    player.Object().SetPosition({x, p.y, p.z});
  }
  co_await Wait(0.05f);
  SetPlayerDown();
  player.CheckIfShildedAndGiveShieldBack();
  player.StopHitWall2();
  player.moveSpeed = 0;
  co_await Wait(0.3f);
  RevealPlayer();
  co_await Wait(0.03f);
  ResumeAfterReveal();
  co_await Wait(1.0f);
  if (!player.BoostRunning()) PlayerProtected = false;  // its wind-down and grace protect too
}

void GameManager::JustChangingColorsBack() { ApplyLevelColours(false); }

// Only prepares the move: the player keeps x and y, and the destination goes into TeleportTarget.
// A gate at (1, 30) gives the target (1, 32, -11); the gate's own z is ignored.
void GameManager::TeleportPlayer(Vec3 position) {
  PlayerController& player = Player();
  player.isTeleporting = true;
  const Vec3 p = player.Object().Position();
  player.Object().SetPosition({p.x, p.y, -11});
  player.TeleportTarget = {position.x, position.y + 2, -11};
}

}  // namespace updraft
