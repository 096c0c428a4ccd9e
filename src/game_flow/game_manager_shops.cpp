// stand-in: replaced by the nav branch at merge
#include "game_flow/game_manager.hpp"
#include "player/player_controller.hpp"
#include "shops/shop_menu_manager2.hpp"

namespace updraft {

void GameManager::BringShop() {
  if (cantPress || !shop) return;
  cantPress = true;
  cantSwitchFromUpgradeMenu = false;
  if (buyMoreCoinsBtn) buyMoreCoinsBtn->SetActive(false);
  shop->SetActive(true);
  Player().openShop = true;
  if (shop2) {
    shop2->cantPress = false;
    shop2->Reset();
  }
}

Sequence GameManager::CloseShop() {
  cantSwitchFromUpgradeMenu = true;
  co_await Wait(0.5f);
  Player().openShop = false;
  Player().Object().SetPosition({0, PlayerController::kParkedY, 0});
  if (buyMoreCoinsBtn) buyMoreCoinsBtn->SetActive(true);
  cantPress = false;
  co_await Wait(0.3f);
  shop->SetActive(false);
}

void GameManager::FromSomeMenuToCoinsMenu() {}

}  // namespace updraft
