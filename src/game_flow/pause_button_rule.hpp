#pragma once

namespace updraft {

// What the pause button depends on, read from the scene at the moments that can change it.
struct RunView {
  bool playing = false;
  bool pauseCountdown = false;  // the resume countdown after a pause, before "go!"
  // Power-ups on the character.
  bool shield = false;  // up or cooling down
  bool boost = false;   // strong phase, wind-down or grace
  bool magnet = false;
  bool coinBomb = false;
  bool wallWarning = false;
  // Menus over the run.
  bool pauseMenu = false;
  bool headStartOffer = false;     // waiting for an answer
  bool outOfShieldsMenus = false;  // the out-of-shields menu or the out-of-coins menu it leads to
  bool deathMenu = false;          // dying, or the death menu showing
};

// The one rule for the pause button: a menu hides it; the resume countdown after a pause shows
// it, so the countdown itself can be paused; otherwise it shows while a run is on and no
// power-up holds it.
bool PauseButtonShows(const RunView& view);

}  // namespace updraft
