#include "rewards/wheel_timer_manager.hpp"

#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "monetisation/ad_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/services/pref_store.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {
WheelTimerManager::WheelTimerManager() : HoursTimer(keys::LastWheel) {}

void WheelTimerManager::Update() {
  if (!RunFlags::developmentKeys) return;
  const Input& input = GetInput();
  if (input.KeyPressed(Key::P)) MakeItZero();
  if (input.KeyPressed(Key::O)) GrabPrize();
}

// The controller's flag stays set until the wheel screen is left.
void WheelTimerManager::GrabPrize() {
  wheelReady = false;
  Show(timerHide, true);
  Show(darkWheelHide, true);
  Show(sun, false);
  RestartCycle();
}

void WheelTimerManager::WheelReady() {
  wheelReady = true;
  if (gm) gm->wheelReady = true;
  Show(timerHide, false);
  Show(darkWheelHide, false);
  Show(sun, true);
  GetServices().prefs->SetInt(keys::WatchedAdAfterWheel, 0);
  if (gm) Show(gm->wheelAd, false);
}

// While no advert spin was taken this cycle and an advert is ready, the badge and glow stay as
// the advert side left them.
void WheelTimerManager::WheelIsntReady() {
  wheelReady = false;
  if (gm) gm->wheelReady = false;
  Show(timerHide, true);
  const bool advertReady = gm && gm->adManager && gm->adManager->rewardedAdReady;
  if (GetServices().prefs->GetInt(keys::WatchedAdAfterWheel) <= 0 && advertReady) return;
  if (gm) Show(gm->wheelAd, false);
  AdWheelNotVisible();
}

void WheelTimerManager::AdWheelVisible() {
  Show(darkWheelHide, false);
  Show(sun, true);
}

void WheelTimerManager::AdWheelNotVisible() {
  Show(darkWheelHide, true);
  Show(sun, false);
}

}  // namespace updraft
