#include "player/swipe.hpp"

#include "game_flow/game_manager.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"
#include "shops/head_start_manager.hpp"

namespace updraft {

void Swipe::Start() {
  gm = Find<GameManager>();
}

void Swipe::Update() {
  doubleTap = false;
  realTap = false;
  const Input& input = GetInput();
  if (!isDraging && input.PointerWentDown()) {
    BeginPress();
    // A tap quicker than a frame arrives as a press and a release together.
    if (input.PointerWentUp() && !input.PointerHeld()) EndPress();
  } else if (input.PointerWentUp()) {
    EndPress();
  }
  CheckForSwipe();
  CountTap();
}

// A swipe is noticed at whichever comes first, the physics step or the frame.
void Swipe::PhysicsStep() {
  if (!isDraging && GetInput().PointerWentDown()) BeginPress();
  CheckForSwipe();
}

void Swipe::BeginPress() {
  isDraging = true;
  startTouch = GetInput().PointerPosition();
}

// A release after a swipe measures from where Reset left the press, (0, 0).
void Swipe::EndPress() {
  const Vec2 d = GetInput().PointerPosition() - startTouch;
  isDraging = false;
  realTap = d.Length() < size;
  Reset();
}

void Swipe::CountTap() {
  if (realTap) {
    const bool frozen = gm && gm->freezeDoubleTap;
    if (!frozen && ButtonCooler > 0 && ButtonCount == 1) {
      doubleTap = true;  // the window and the count stay: a third tap soon after is another
    } else {
      ButtonCooler = kDoubleTapWindow;
      ButtonCount += 1;
    }
  }
  if (ButtonCooler > 0) {
    ButtonCooler -= GetTime().deltaTime;
  } else {
    ButtonCount = 0;
  }
}

void Swipe::Reset() {
  startTouch = {};
  swipeDelta = {};
  isDraging = false;
}

void Swipe::CheckForSwipe() {
  swipeDelta = {};
  const Input& input = GetInput();
  if (isDraging && input.PointerHeld()) swipeDelta = input.PointerPosition() - startTouch;
  if (swipeDelta.Length() <= size || !RunFlags::playing || !gm) return;
  PlayerController& player = gm->Player();
  if (player.boost) return;  // boosts steer by tilt; the press stays tracked
  if (player.disableMovement && gm->headStartManager) gm->headStartManager->PlayExitAnim();
  if (swipeDelta.x < 0) {
    player.MoveLeft();
  } else {
    player.MoveRight();  // a purely vertical drag counts as right
  }
  Reset();
}

}  // namespace updraft
