#include "shops/upgrades_shop_manager.hpp"

#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "scoring/number_text.hpp"

namespace updraft {

void UpgradesShopManager::Start() {
  gm = Find<GameManager>();
  gameplayMenuManager = Find<GameplayMenuManager>();
  if (gm) SetNumberText(headStartsAmountText, "x", gm->headStarts);
}

// The offer shows the banked coins alone: a head start is bought with those only.
void UpgradesShopManager::UpdateHeadStartTotalCoins() {
  if (!gameplayMenuManager) return;
  SetNumberText(headstartTotalCoins, gameplayMenuManager->totalCoinsText);
}

}  // namespace updraft
