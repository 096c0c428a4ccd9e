/*
 * Shows on the menu's toy button whether a free play is due, and starts a new wait when one is
 * used, on top of the inherited countdown.
 */
#include "rewards/toy_timer_manager.hpp"

#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "monetisation/ad_manager.hpp"

namespace updraft {

ToyTimerManager::ToyTimerManager() : HoursTimer(keys::LastToyPlay) {}

void ToyTimerManager::GrabPlay() {
  // Must come before RestartCycle: the countdown stops as soon as Ready() is true, so toyReady has
  // to be false first.
  BecomeNotReady();
  RestartCycle();
}

void ToyTimerManager::BecomeReady() {
  toyReady = true;
  Show(timerHide, false);
  Show(darkCover, false);
  Show(glow, true);
  ShowAdvertOffer(false);
}

void ToyTimerManager::BecomeNotReady() {
  toyReady = false;
  Show(timerHide, true);
  Show(darkCover, true);
  Show(glow, false);
  ShowAdvertOffer(gm && gm->adManager && gm->adManager->rewardedAdReady);
}

void ToyTimerManager::ShowAdvertOffer(bool advertReady) {
  if (gm) Show(gm->toyAd, advertReady && !toyReady);
}

}  // namespace updraft
