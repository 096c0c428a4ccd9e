#include "player/camera_controller.hpp"

#include "game_flow/game_manager.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {
namespace {

constexpr float kLean = 0.5f;  // how far the view leans towards an outer column
constexpr float kBoostShare = 1.0f / 3.0f;

}  // namespace

void CameraController::Start() {
  gm = Find<GameManager>();
  if (gm) upInDifferentScreenRatio = gm->cameraUpInDifferentScreenRatio;
}

void CameraController::ResetCam() {
  Object().SetPosition({0, upInDifferentScreenRatio, kHolderZ});
  moveSpeed = 0;
}

// Runs after every per-frame step, so it sees where the character was put this frame.
void CameraController::LateUpdate() {
  if (!gm || gm->players.empty()) return;
  if (!Follow()) return;
  const PlayerController& player = gm->Player();
  const float y = upInDifferentScreenRatio + player.currentY - PlayerController::kParkedY - player.effectY;
  Object().SetPosition({num, y, Object().Position().z});
}

// Decides this frame's x; false when the view stays where it is.
bool CameraController::Follow() {
  const float dt = GetTime().deltaTime;
  const float x = Object().Position().x;
  if (!RunFlags::playing) {
    if (!playerDied) return false;
    num = SmoothDamp(x, 0, moveSpeed, 0.2f, dt);
    return true;
  }
  const PlayerController& player = gm->Player();
  if (player.boost) {
    num = player.Object().Position().x * kBoostShare;
    return true;
  }
  if (player.placex == 0) placex = 0;
  if (player.placex == -PlayerController::kColumn) placex = -kLean;
  if (player.placex == PlayerController::kColumn) placex = kLean;
  num = SmoothDamp(x, placex, moveSpeed, 0.12f, dt);
  return true;
}

}  // namespace updraft
