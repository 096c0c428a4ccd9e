/*
 * Routes named animation end events to the Finish methods, which clear the animator flags of the
 * finished move, and turns a press and release on the character into a shop opening.
 * OnAnimationEvent refuses events while no PlayerController parent was found in Start, and the
 * Finish methods use the player without a test of their own. The GameManager may be missing and is
 * tested before use.
 */
#include "player/player_effects.hpp"

#include "game_flow/game_manager.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void PlayerEffects::Start() {
  player = Object().GetInParents<PlayerController>();
  gm = Find<GameManager>();
}

bool PlayerEffects::OnAnimationEvent(std::string_view operation) {
  if (!player) return false;
  if (operation == "FinishMoveRight") {
    FinishMoveRight();
  } else if (operation == "FinishMoveLeft") {
    FinishMoveLeft();
  } else if (operation == "FinishMoveUpAttack") {
    FinishMoveUpAttack();
  } else if (operation == "FinishDieRegular") {
    FinishDieRegular();
  } else if (operation == "FinishFlyToGame") {
    FinishFlyToGame();
  } else {
    return false;
  }
  return true;
}

void PlayerEffects::BackToClimbing() {
  // A move that ends after the run has stopped does not send the character back to climbing.
  if (RunFlags::playing) player->SetAnimBool("up", true);
}

// A move's end changes nothing while a newer move is still settling.
void PlayerEffects::FinishMoveRight() {
  if (!notMoving) return;
  BackToClimbing();
  player->SetAnimBool("right", false);
}

void PlayerEffects::FinishMoveLeft() {
  if (!notMoving) return;
  BackToClimbing();
  player->SetAnimBool("left", false);
}

void PlayerEffects::FinishMoveUpAttack() {
  if (!notMoving) return;
  BackToClimbing();
  player->SetAnimBool("left", false);
  player->SetAnimBool("upAttack", false);
}

// The quick death has burst the character already.
void PlayerEffects::FinishDieRegular() {
  if (gm && gm->quickdie) return;
  // Read before Die runs, so the body moved aside to x = 5 keeps the height and depth it died at.
  const Vec3 at = player->Object().Position();
  player->Die(at);
  player->SetAnimBool("die1", false);
  player->Object().SetPosition({kOutOfViewX, at.y, at.z});
}

void PlayerEffects::FinishFlyToGame() {
  player->SetAnimBool("reset", false);
}

bool PlayerEffects::MainMenuShowing() const {
  return gm && gm->mainMenu && gm->mainMenu->ActiveInHierarchy();
}

// Only a press that starts and ends on the character opens the shop.
void PlayerEffects::OnPointerOver() {
  const Input& input = GetInput();
  if (input.PointerWentDown() && MainMenuShowing()) onBtn = true;
  // A press and release in one frame passes both tests, so a very quick tap still opens the shop.
  if (!input.PointerWentUp() || !onBtn) return;
  onBtn = false;
  if (gm) gm->BringShop();
}

void PlayerEffects::OnPointerLeave() {
  onBtn = false;
}

}  // namespace updraft
