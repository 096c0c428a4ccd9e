/*
 * Switches the menu between the free gems and the chest advert as the inherited countdown ends or
 * restarts. The base class decides when a change is due and calls GemReady or GemIsntReady, which
 * set the flag it reads back through Ready() and swap the pictures. GrabGem begins the next wait.
 */
#include "rewards/gem_timer_manager.hpp"

#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "monetisation/ad_manager.hpp"
#include "platform/input/input.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {
GemTimerManager::GemTimerManager() : HoursTimer(keys::LastAdGem) {}

void GemTimerManager::Update() {
  if (!RunFlags::developmentKeys) return;
  const Input& input = GetInput();
  if (input.KeyPressed(Key::Num3)) MakeItZero();
  if (input.KeyPressed(Key::Num4)) GrabGem();
}

// The chest badge comes back through the gem reward scene when an advert is ready.
void GemTimerManager::GrabGem() {
  // Cleared before RestartCycle, because the countdown loops only while Ready() is false and would
  // otherwise end without counting.
  gemReady = false;
  if (gm) {
    Show(gm->gemAd, false);
    Show(gm->upgradeGemImg, false);
    Show(gm->upgradeChestImg, true);
  }
  RestartCycle();
}

void GemTimerManager::GemReady() {
  gemReady = true;
  if (!gm) return;
  AdManager* ads = gm->adManager;
  const bool advertReady = ads && ads->rewardedAdReady;
  Show(gm->gemAd, advertReady);
  if (ads) ads->SetStoreAdLocked(!advertReady);
  Show(gm->chestAd, false);
  Show(gm->upgradeGemImg, true);
  Show(gm->upgradeChestImg, false);
}

void GemTimerManager::GemIsntReady() {
  gemReady = false;
  if (!gm) return;
  AdManager* ads = gm->adManager;
  const bool advertReady = ads && ads->rewardedAdReady;
  Show(gm->gemAd, false);
  Show(gm->chestAd, advertReady);
  // Unlike GemReady, this path only sets the lock; with an advert ready it makes no call to lift
  // it.
  if (!advertReady && ads) ads->SetStoreAdLocked(true);
  Show(gm->upgradeGemImg, false);
  Show(gm->upgradeChestImg, true);
}

}  // namespace updraft
