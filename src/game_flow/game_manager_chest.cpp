// The moves into and out of the screens an advert opens: the chest screen with its panel of
// possible prizes, and the gem reward scene.
#include "game_flow/game_manager.hpp"
#include "player/player_controller.hpp"
#include "rewards/chest.hpp"

namespace updraft {
// Opened straight after the advert, with no curtain of its own.
void GameManager::BringChest() {
  Show(buyMoreCoinsBtn, false);
  Show(mainMenu, false);
  ParkCharacterBelow();
  cantPress = false;
  Show(prizesBtn, true);
  Show(chest, true);
  Show(wheelTopGrassBg, true);
  if (chestScript) chestScript->Reset();
  cantSwitchFromUpgradeMenu = true;
  Player().openShop = false;
  Show(coinsShop, false);
}

void GameManager::CloseChest() { StartGuardedMove("CloseChest2", CloseChest2()); }

Sequence GameManager::CloseChest2() {
  co_await Wait(kMoveCurtain);
  StartMainMenuSoundEffect();
  Show(buyMoreCoinsBtn, true);
  Show(mainMenu, true);
  Show(prizesBtn, false);
  Show(chest, false);
  Show(wheelTopGrassBg, false);
  ParkCharacterBelow();
  co_await Wait(kCharacterReturnDelay);
  BringCharacterBack();
  cantPress = false;
}

void GameManager::BringPrizesMenu() {
  Show(prizesMenu, true);
  Show(prizesBtn, false);
  Show(chest, false);
}

void GameManager::ClosePrizesMenu() {
  Show(prizesMenu, false);
  Show(prizesBtn, true);
  Show(chest, true);
}

// Opened by the gem reward, with no curtain of its own.
void GameManager::BringPrizeMenuAfteGemAd() {
  Show(coinsShop, false);
  Show(buyMoreCoinsBtn, false);
  Show(mainMenu, false);
  ParkCharacterBelow();
  cantPress = false;
  Show(gemAfterAdMenu, true);
  Show(wheelTopGrassBg, true);
  cantSwitchFromUpgradeMenu = true;
  Player().openShop = false;
}

void GameManager::ClosePrizeMenuAfteGemAd() {
  StartGuardedMove("ClosePrizeMenuAfteGemAd2", ClosePrizeMenuAfteGemAd2());
}

Sequence GameManager::ClosePrizeMenuAfteGemAd2() {
  co_await Wait(kMoveCurtain);
  StartMainMenuSoundEffect();
  Show(buyMoreCoinsBtn, true);
  Show(mainMenu, true);
  Show(wheelTopGrassBg, false);
  Show(gemAfterAdMenu, false);
  ParkCharacterBelow();
  co_await Wait(kCharacterReturnDelay);
  BringCharacterBack();
  cantPress = false;
}

}  // namespace updraft
