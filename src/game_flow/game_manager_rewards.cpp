// The moves between the main menu and the reward screens, and what their prizes grant.
#include <array>

#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "monetisation/ad_manager.hpp"
#include "platform/anim/animator.hpp"
#include "rewards/toy_machine.hpp"
#include "rewards/toy_timer_manager.hpp"

namespace updraft {
namespace {
constexpr Vec3 kParkedBelow{0, -6.54f, 0};
}  // namespace

// One move at a time: the curtain falls and the move runs behind it.
void GameManager::StartGuardedMove(std::string_view name, Sequence move) {
  // While cantPress is set the new move is dropped, not queued. Each sequence passed in has to
  // clear the flag itself when it is done, or every later guarded move would be refused.
  if (cantPress) return;
  PlayWipe("changeMenu");
  StartSequence(name, std::move(move));
  cantPress = true;
}

void GameManager::BringToyMachine() {
  if (cantPress) return;
  // A toy that is not ready leads to the ad when its button is showing, and otherwise just shakes
  // the timer; neither path takes the lock. Without a timer manager the toy counts as ready.
  if (toyTimerManager && !toyTimerManager->toyReady) {
    if (toyAd && toyAd->ActiveSelf() && adManager) {
      adManager->ShowToyAd();
      return;
    }
    if (toyTimerManager->anim) toyTimerManager->anim->Play("shakeTimer");
    return;
  }
  // The play is given before the move starts, which is why cantPress is already tested at the top:
  // a press during another move must not give one.
  if (toyMachine2) toyMachine2->GivePlay(false);
  StartGuardedMove("BringToyMachine2", BringToyMachine2());
}

void GameManager::BringToyMachineAfterAd() {
  if (toyMachine2) toyMachine2->GivePlay(true);
  StartGuardedMove("BringToyMachine2", BringToyMachine2());
}

// The screen has a way back, so the lock is let go once it is open.
Sequence GameManager::BringToyMachine2() {
  co_await Wait(kMoveCurtain);
  if (buyMoreCoinsBtn) buyMoreCoinsBtn->SetActive(false);
  if (mainMenu) mainMenu->SetActive(false);
  ParkCharacterBelow();
  if (toyMachine) toyMachine->SetActive(true);
  // The machine has a cantPress of its own, separate from the controller's below; both are
  // released here so that the machine and the way back respond.
  if (toyMachine2) toyMachine2->cantPress = false;
  cantPress = false;
}

void GameManager::CloseToyMachine() { StartGuardedMove("CloseToyMachine2", CloseToyMachine2()); }

// The menu is set up before the machine is hidden, and the lock is held until the character is
// back in place, so no other guarded move can start halfway.
Sequence GameManager::CloseToyMachine2() {
  co_await Wait(kMoveCurtain);
  StartMainMenuSoundEffect();
  BackToMainMenuCommon();
  if (gameplayMenuManager) gameplayMenuManager->ShowBalance();
  ShowMainMenu();
  if (toyMachine) toyMachine->SetActive(false);
  // Whatever position the calls above left the character in, it waits below the screen until
  // BringCharacterBack runs.
  ParkCharacterBelow();
  co_await Wait(kCharacterReturnDelay);
  BringCharacterBack();
  cantPress = false;
}

void GameManager::BringSettings() { StartGuardedMove("BringSettings2", BringSettings2()); }

Sequence GameManager::BringSettings2() {
  co_await Wait(kMoveCurtain);
  if (buyMoreCoinsBtn) buyMoreCoinsBtn->SetActive(false);
  if (mainMenu) mainMenu->SetActive(false);
  ParkCharacterBelow();
  if (settingsMenu) settingsMenu->SetActive(true);
  if (wheelTopGrassBg) wheelTopGrassBg->SetActive(true);
  cantPress = false;
}

void GameManager::CloseSettings() { StartGuardedMove("CloseSettings2", CloseSettings2()); }

// Undoes exactly what BringSettings2 switched, then returns the character after the same delay as
// the toy machine does. The lock again goes last.
Sequence GameManager::CloseSettings2() {
  co_await Wait(kMoveCurtain);
  StartMainMenuSoundEffect();
  if (buyMoreCoinsBtn) buyMoreCoinsBtn->SetActive(true);
  if (mainMenu) mainMenu->SetActive(true);
  if (settingsMenu) settingsMenu->SetActive(false);
  if (wheelTopGrassBg) wheelTopGrassBg->SetActive(false);
  ParkCharacterBelow();
  co_await Wait(kCharacterReturnDelay);
  BringCharacterBack();
  cantPress = false;
}

void GameManager::ParkCharacterBelow() { Player().Object().SetPosition(kParkedBelow); }

void GameManager::BringCharacterBack() {
  PlayerController& player = Player();
  player.Object().SetPosition({0, PlayerController::kParkedY, 0});
  player.SetAnimBool("reset", true);
}

void GameManager::GrantToyPrize(int kind) {
  PrefStore& prefs = *GetServices().prefs;
  switch (kind) {
    case 0:
      // The increment comes before the store, so memory and the saved profile hold the same
      // number: 2 becomes 3 in both.
      prefs.SetInt(keys::Lifes, ++lifes);
      return;
    case 1:
      prefs.SetInt(keys::HeadStarts, ++headStarts);
      return;
    case 2:
      if (gameplayMenuManager) gameplayMenuManager->PlusCoins(toyCoinsPrize);
      return;
    case 3:
      UnlockFirstLockedCharacterOrCoins();
      return;
    default:
      GetServices().log->Warning("toy machine: a prize of unknown kind " + std::to_string(kind) +
                                 " was caught; it grants nothing");
  }
}

// Grants one character at most, the first in the list below whose stored value is under 1. With
// the unicorn owned and the bird not, the bird is unlocked and the owl is left for a later prize.
// Once all three are owned, the prize turns into toyCoinsPrize coins.
void GameManager::UnlockFirstLockedCharacterOrCoins() {
  PrefStore& prefs = *GetServices().prefs;
  static constexpr std::array kCharacters{keys::OwnCharacterUnicorn, keys::OwnCharacterBird, keys::OwnCharacterOwl};
  for (std::string_view key : kCharacters) {
    if (prefs.GetInt(key) >= 1) continue;
    prefs.SetInt(key, 1);
    return;
  }
  if (gameplayMenuManager) gameplayMenuManager->PlusCoins(toyCoinsPrize);
}

}  // namespace updraft
