// Back (Escape, a phone's back button) and the pause key: what they do depends on what shows.
#include <array>

#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "monetisation/purchaser.hpp"
#include "rewards/chest.hpp"
#include "rewards/wheel.hpp"
#include "shops/coins_shop_manager.hpp"
#include "shops/head_start_manager.hpp"
#include "shops/shop_menu_manager2.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {
namespace {

// A menu and what its close or back button does, frontmost first: a shop page covers the main
// menu, the out-of-coins menu opens over the out-of-shields one, and either over a run.
struct BackStep {
  SceneObject* GameManager::*menu;
  void (*close)(GameManager&);
};

// The reward screens close as their own way back does, and only when it shows: not while the
// wheel turns, nor before the chest has given its prize, nor before the free gems are counted.
void CloseWheel(GameManager& gm) {
  if (gm.continueBtn && gm.continueBtn->ActiveInHierarchy()) {
    gm.FromWheelToMenu();
    return;
  }
  const SceneObject* exit = gm.wheel2 ? gm.wheel2->exitWheelBtn : nullptr;
  if (exit && exit->ActiveInHierarchy()) gm.FromWheelToMenuWithoutPrize();
}

void CloseChest(GameManager& gm) {
  Chest* chest = gm.chestScript;
  if (chest && chest->currentState == Chest::state::s3) chest->Pressed();
}

constexpr std::array<BackStep, 14> kBackSteps{{
    {&GameManager::coinsShop,
     [](GameManager& gm) {
       if (gm.coinsShop2) gm.coinsShop2->CloseShop();
     }},
    {&GameManager::upgradesShop,
     [](GameManager& gm) {
       if (gm.upgradesShop2) gm.upgradesShop2->CloseShop();
     }},
    {&GameManager::shop,
     [](GameManager& gm) {
       if (gm.shop2) gm.shop2->CloseShop();
     }},
    {&GameManager::prizesMenu, [](GameManager& gm) { gm.ClosePrizesMenu(); }},
    {&GameManager::gemAfterAdMenu,
     [](GameManager& gm) {
       if (Purchaser* purchaser = gm.Find<Purchaser>()) purchaser->CloseGemsAfterAd();
     }},
    {&GameManager::chest, CloseChest},
    {&GameManager::toyMachine, [](GameManager& gm) { gm.CloseToyMachine(); }},
    {&GameManager::settingsMenu, [](GameManager& gm) { gm.CloseSettings(); }},
    {&GameManager::wheel, CloseWheel},
    {&GameManager::OutOfCoinsMenu, [](GameManager& gm) { gm.CloseOutOfCoinsMenuFromOutOfShieldsMenu(); }},
    {&GameManager::OutOfShieldsMenu, [](GameManager& gm) { gm.CloseOutOfShieldsMenu(); }},
    {&GameManager::headStartMenu,
     [](GameManager& gm) {
       if (gm.headStartManager) gm.headStartManager->PlayExitAnim();  // declines, as a tap does
     }},
    {&GameManager::pauseMenu, [](GameManager& gm) { gm.ContinueAfterPaused(); }},
    {&GameManager::deadMenu,
     [](GameManager& gm) {
       if (gm.gameplayMenuManager) gm.gameplayMenuManager->Menu();
     }},
}};

}  // namespace

void GameManager::LateUpdate() {
  const Input& input = GetInput();
  if (input.BackPressed()) {
    Back();
  } else if (input.KeyPressed(Key::P)) {
    TogglePause();
  }
}

// The main menu has nothing to go back to: back does nothing there.
void GameManager::Back() {
  for (const BackStep& step : kBackSteps) {
    SceneObject* menu = this->*step.menu;
    if (!menu || !menu->ActiveInHierarchy()) continue;
    step.close(*this);
    return;
  }
  if (PauseButtonShowing()) Pause();
}

// P pauses what the pause button would, and resumes as the pause menu's resume button does.
void GameManager::TogglePause() {
  if (pauseMenu && pauseMenu->ActiveInHierarchy()) {
    ContinueAfterPaused();
  } else if (PauseButtonShowing()) {
    Pause();
  }
}

}  // namespace updraft
