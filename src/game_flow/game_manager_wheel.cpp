#include <array>

#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "monetisation/ad_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "rewards/wheel.hpp"
#include "rewards/wheel_timer_manager.hpp"

namespace updraft {
// Ready: the wheel screen opens. Not ready: the advert badge offers a spin for an advert, or the
// timer shakes (and the menus stay free).
void GameManager::BringWheel() {
  if (cantPress) return;
  if (wheelReady) {
    StartGuardedMove("BringWheel2", BringWheel2());
    return;
  }
  if (wheelAd && wheelAd->ActiveSelf() && adManager) {
    adManager->ShowWheelAd();
    cantPress = true;
    return;
  }
  if (wheelTimerManager && wheelTimerManager->anim) wheelTimerManager->anim->Play("shakeTimer");
}

Sequence GameManager::BringWheel2() {
  co_await Wait(kMoveCurtain);
  StartMainMenuSoundEffect();
  ShowWheelScreen();
  cantPress = false;
}

void GameManager::BringWheelAfterAd() {
  StartSequence("StartAdvertSpin", StartAdvertSpin());
  ShowWheelScreen();
  cantPress = false;
}

Sequence GameManager::StartAdvertSpin() {
  co_await EndOfFrame();
  if (!wheel2) co_return;
  wheel2->wheelAfterAd = true;
  wheel2->StartWheel();
}

void GameManager::ShowWheelScreen() {
  Show(deadMenuSubMenu, false);
  Show(buyMoreCoinsBtn, false);
  Show(mainMenu, false);
  ParkCharacterBelow();
  if (wheel2) {
    wheel2->ResetPlace();
    wheel2->cantPress = false;
  }
  Show(wheel, true);
  Show(wheelMenu, true);
  Show(wheelTopGrassBg, true);
}

// The death menu shows the prize alone, with the continue button.
void GameManager::WheelCoinsMenu(int prize) {
  WheelCoinsMenuSounds();
  for (SceneObject* part : {wheelS1, wheelS2, wheelS3, wheelS4, wheelS6}) Show(part, false);
  Show(wheelS5, true);
  Show(deadMenuBtnsWithLife, false);
  Show(deadMenuBtnsWithoutLife, false);
  Show(continueBtn, true);
  Show(deadMenu, true);
  if (gameplayMenuManager) gameplayMenuManager->WheelGiveCoinsAndHideGameplayMenu(prize);
}

void GameManager::WheelCoinsMenuSounds() { StartSequence("WheelCoinsMenuSounds", WheelCoinsMenuSounds2()); }

Sequence GameManager::WheelCoinsMenuSounds2() {
  co_await Wait(0.3f);
  PlaySfx("swipeMenu");
  co_await Wait(0.4f);
  PlaySfx("swipeMenu");
}

void GameManager::FromWheelToMenu() { StartGuardedMove("FromWheelToMenu2", FromWheelToMenu2(true)); }

void GameManager::FromWheelToMenuWithoutPrize() {
  StartGuardedMove("FromWheelToMenu2", FromWheelToMenu2(false));
}

// After a prize the death menu's parts come back for the next death, and the advert spin is
// offered again if this cycle has not used it. Without a prize the wheel stays ready.
Sequence GameManager::FromWheelToMenu2(bool withPrize) {
  co_await Wait(kMoveCurtain);
  StartMainMenuSoundEffect();
  Show(buyMoreCoinsBtn, true);
  if (gameplayMenuManager) {
    gameplayMenuManager->BringBackMenuDetails();
    gameplayMenuManager->ShowBalance();
  }
  if (withPrize) LeaveWheelScreen();
  Show(mainMenu, true);
  Show(wheel, false);
  Show(wheelMenu, false);
  Show(wheelTopGrassBg, false);
  ParkCharacterBelow();
  co_await Wait(kCharacterReturnDelay);
  BringCharacterBack();
  cantPress = false;
}

void GameManager::LeaveWheelScreen() {
  for (SceneObject* part : {wheelS1, wheelS2, wheelS3, wheelS4, wheelS6}) Show(part, true);
  Show(wheelS5, false);
  Show(wheelMenu, false);
  Show(continueBtn, false);
  Show(deadMenu, false);
  Show(gemsLabel, true);
  const bool advertReady = adManager && adManager->rewardedAdReady;
  if (advertReady && GetServices().prefs->GetInt(keys::WatchedAdAfterWheel) <= 0) {
    Show(wheelAd, true);
    if (wheelTimerManager) wheelTimerManager->AdWheelVisible();
  }
  wheelReady = false;
}


}  // namespace updraft
