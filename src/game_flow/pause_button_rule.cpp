/*
 * Decides by early returns, in order: menus beat the countdown, which beats the playing flag and
 * power-ups.
 */
#include "game_flow/pause_button_rule.hpp"

namespace updraft {

bool PauseButtonShows(const RunView& v) {
  if (v.pauseMenu || v.headStartOffer || v.outOfShieldsMenus || v.deathMenu) return false;
  if (v.pauseCountdown) return true;
  if (!v.playing) return false;
  return !(v.shield || v.boost || v.magnet || v.coinBomb || v.wallWarning);
}

}  // namespace updraft
