/*
 * Opens the best-score marker with a sound when the character touches it during a run, and closes
 * it again on reset.
 */
#include "scoring/high_score.hpp"

#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "player/player_controller.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void HighScore::Start() {
  gm = Find<GameManager>();
}

void HighScore::OnTriggerEnter(Collider& other) {
  // Only the character opens the marker, and only during a run.
  if (other.Tag() != "Player" || !RunFlags::playing) return;
  SoundEffects::Play("highscore");
  // The marker moves sideways to the character so that it opens around it, keeping its height.
  // Without a manager or players, the touching collider gives the x.
  const float playerX = gm && !gm->players.empty() ? gm->Player().Object().Position().x : other.Object().Position().x;
  Object().SetPosition({playerX, Object().Position().y, 0});
  if (right) right->SetBool("right", true);
  if (left) left->SetBool("left", true);
}

void HighScore::ResetHighScoreAnimation() {
  if (right) right->SetBool("right", false);
  if (left) left->SetBool("left", false);
}

}  // namespace updraft
