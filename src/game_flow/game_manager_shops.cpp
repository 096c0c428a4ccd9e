// stand-in: replaced by the nav branch at merge
#include "game_flow/game_manager.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {

void GameManager::BringUpgradesShop() {
  if (cantPress || !upgradesShop) return;
  cantSwitchFromUpgradeMenu = false;
  upgradesShop->SetActive(true);
  if (upgradesShop2) upgradesShop2->cantPress = false;
  cantPress = true;
}

Sequence GameManager::CloseUpgradesShop() {
  cantSwitchFromUpgradeMenu = true;
  co_await Wait(0.8f);
  if (upgradesShop) upgradesShop->SetActive(false);
  cantPress = false;
}

void GameManager::FromSomeMenuToCoinsMenu() {
  if (cantSwitchFromUpgradeMenu) return;
  if (upgradesShop) upgradesShop->SetActive(false);
  if (coinsShop) coinsShop->SetActive(true);
}

}  // namespace updraft
