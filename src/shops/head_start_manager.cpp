/*
 * Runs the timed head-start offer: Begin resets the answer flags and picks the use or the buy
 * button, Update raises the bar and declines on a tap or at the top, and UseHeadStart and
 * BuyHeadStart accept. All three answers go through PlayExitAnim, which stops the countdown,
 * closes the menu through the controller and starts the sequence that hides the panel. An
 * accepting path must set buy first, because PlayExitAnim and the delayed flash both read it.
 */
#include "shops/head_start_manager.hpp"

#include <cassert>

#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/label_number.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "player/swipe.hpp"
#include "audio_ui/number_text.hpp"

namespace updraft {

void HeadStartManager::Awake() {
  if (bar) saveBarPlacey = bar->LocalPosition().y;
  barPlacey = saveBarPlacey;
}

void HeadStartManager::Start() {
  gm = Find<GameManager>();
  gameplayMenuManager = Find<GameplayMenuManager>();
  swipe = Find<Swipe>();
}

void HeadStartManager::Begin(float duration) {
  assert(duration > 0 && "HeadStartManager::Begin: the offer needs a positive duration");
  downFill = true;
  buy = false;
  cantPress = false;
  // From a resting y of 0, a two-second offer rises 0.445 / 2 = 0.2225 units per second and
  // reaches kBarRise as the time runs out.
  step = kBarRise / duration;
  SetBarY(saveBarPlacey);  // an earlier offer may have been cut short before its bar went back
  if (anim) anim->Play("headStartIn");
  WriteHeadStarts();
  const bool stored = gm && gm->headStarts > 0;
  if (buyBtn) buyBtn->SetActive(!stored);
  if (useBtn) useBtn->SetActive(stored);
}

void HeadStartManager::WriteHeadStarts() {
  const int count = gm ? gm->headStarts : 0;
  SetNumberText(headStartsText, "x", count);
  SetNumberText(upgradeMenuHeadStartsText, "x", count);
}

void HeadStartManager::SetBarY(float y) {
  barPlacey = y;
  if (!bar) return;
  const Vec3 p = bar->LocalPosition();
  bar->SetLocalPosition({p.x, y, p.z});
}

// The buttons act on the release of a press, before this check in the same frame, so the tap
// that pressed one finds the offer answered already.
void HeadStartManager::Update() {
  if (!downFill) return;
  SetBarY(barPlacey + step * GetTime().deltaTime);
  const bool tapped = swipe && swipe->realTap;
  if (barPlacey < kBarRise && !tapped) return;
  // Uses up the tap, so that code reading realTap later does not act on it again.
  if (swipe) swipe->realTap = false;
  PlayExitAnim();
}

void HeadStartManager::LateUpdate() {
  if (!barFill || !barTrack || !barTrack->ActiveInHierarchy()) return;
  const Vec3 at = barTrack->Position();
  barFill->maskCentre = {at.x, at.y};
}

void HeadStartManager::PlayExitAnim() {
  if (cantPress || !gm) return;
  // Only a declined offer clears the boost; an accepted one has it set by LaunchHeadStart after
  // this method returns.
  if (!buy) gm->Player().headStartBoost = false;
  gm->CloseHeadStartMenu();
  downFill = false;
  if (anim) anim->Play("headStartGo");
  cantPress = true;
  gm->CloseHeadStartMenuSound();
  StartExitMenu0();
}

void HeadStartManager::StartExitMenu0() {
  StartSequence("ExitMenu0", ExitMenu0());
}

// The flash comes 0.1 s after the answer, and the bar goes back 0.6 s later, at 0.7 s, just before
// the panel is switched off.
Sequence HeadStartManager::ExitMenu0() {
  co_await Wait(kFlashAfter);
  if (buy && gm) gm->StartFlash();
  co_await Wait(kHideAfterFlash);
  ExitMenu();
  if (gm && gm->headStartMenu) gm->headStartMenu->SetActive(false);
}

void HeadStartManager::ExitMenu() {
  SetBarY(saveBarPlacey);
}

void HeadStartManager::UseHeadStart() {
  if (cantPress || !gm || gm->headStarts <= 0) return;
  --gm->headStarts;
  GetServices().prefs->SetInt(keys::HeadStarts, gm->headStarts);
  WriteHeadStarts();
  buy = true;
  // cantPress must still be false at this point, or PlayExitAnim would return at once and leave
  // the countdown running.
  PlayExitAnim();
  LaunchHeadStart();
  cantPress = true;
}

// Too few banked coins take nothing: the same tap then declines the offer.
void HeadStartManager::BuyHeadStart() {
  if (cantPress || !gm || !gameplayMenuManager) return;
  // The price is read from the label, so the text on show decides what is charged.
  const int price = ParseLabelNumber(coinsToBuyHeadStartText);
  gameplayMenuManager->wallet.Spend(price, Wallet::From::Banked, [this] {
    SoundEffects::Play("cash");
    buy = true;
    PlayExitAnim();
    LaunchHeadStart();
    cantPress = true;
  });
}

// Does not check gm itself: both callers have done so.
void HeadStartManager::LaunchHeadStart() {
  PlayerController& player = gm->Player();
  player.headStartBoost = true;
  player.Boost();
}

}  // namespace updraft
