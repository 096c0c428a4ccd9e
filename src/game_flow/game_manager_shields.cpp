// The out-of-shields menu, opened when the player asks for a shield with none stored, and the
// out-of-coins menu it leads to. The run stands still while either shows and resumes after
// the countdown.
#include "game_flow/counter_menu_manager.hpp"
#include "game_flow/game_manager.hpp"
#include "player/player_controller.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {

void GameManager::OpenOutOfShieldsMenu() {
  StartFreezeCloseMenu();
  if (counterMenu && counterMenu->IsShowing()) counterMenu->StopCountdown();
  playing = false;
  Player().SetAnimBool("up", false);
  if (OutOfShieldsMenu) OutOfShieldsMenu->SetActive(true);
  RefreshPauseButton();
  if (upgradesShop2) upgradesShop2->UpdateOutOfShieldsTotalCoinsAndResetTheShieldsText();
}

void GameManager::CloseOutOfShieldsMenu() {
  if (freezeCloseMenu) return;
  if (counterMenu) {
    counterMenu->Show();
    counterMenu->seconds = 3;
    counterMenu->StartCounterAfterOurOfShieldsMenu();
  }
  if (OutOfShieldsMenu) OutOfShieldsMenu->SetActive(false);
}

// The countdown reached "go!": a shield bought on the menu is raised at once.
void GameManager::CloseOutOfShieldsMenu2() {
  playing = true;
  PlayerController& player = Player();
  player.SetAnimBool("up", true);
  if (shields > 0) {
    PlaySfx("powerUp");
    player.Shield2();
  }
  if (counterMenu) counterMenu->StartHideTheCounter();
}

void GameManager::OpenOutOfCoinsMenuFromOutOfShieldsMenu() {
  StartFreezeCloseMenu();
  if (OutOfShieldsMenu) OutOfShieldsMenu->SetActive(false);
  if (OutOfCoinsMenu) OutOfCoinsMenu->SetActive(true);
  if (upgradesShop2) upgradesShop2->UpdateOutOfCoinsTotalCoins();
}

// Back on the out-of-shields menu only when there is something to do there now: coins were
// bought, or a shield is stored. Otherwise the run resumes straight away.
void GameManager::CloseOutOfCoinsMenuFromOutOfShieldsMenu() {
  if (freezeCloseMenu) return;
  if (OutOfCoinsMenu) OutOfCoinsMenu->SetActive(false);
  if (OutOfShieldsMenu) OutOfShieldsMenu->SetActive(true);
  if (!buyFromOutOfCoins && shields <= 0) {
    CloseOutOfShieldsMenu();
    return;
  }
  StartFreezeCloseMenu();
  if (upgradesShop2) upgradesShop2->UpdateOutOfShieldsTotalCoins();
  buyFromOutOfCoins = false;
}

}  // namespace updraft
