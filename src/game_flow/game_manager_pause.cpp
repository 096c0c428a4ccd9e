// Pausing a run, the resume countdown and leaving a paused run for the main menu.
#include "course/spawn_system.hpp"
#include "game_flow/counter_menu_manager.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "player/camera_controller.hpp"
#include "player/player_controller.hpp"
#include "scoring/score_system.hpp"
#include "shops/head_start_manager.hpp"

namespace updraft {

void GameManager::Pause() {
  // Any countdown on screen stops, also one left over from the out-of-shields menu: the flag
  // alone would let that one finish and resume the run behind the pause menu.
  if (counterMenu && counterMenu->IsShowing()) {
    pauseAfterPauseEnd = true;
    counterMenu->StopCountdown();
  }
  StartFreezeCloseMenu();
  playing = false;
  Player().SetAnimBool("up", false);
  if (pauseMenu) pauseMenu->SetActive(true);
  RefreshPauseButton();
}

void GameManager::RefreshPauseButton() {
  if (pauseBtn) pauseBtn->SetActive(PauseButtonShows(PauseButtonView()));
}

RunView GameManager::PauseButtonView() const {
  const auto shows = [](const SceneObject* menu) { return menu && menu->ActiveSelf(); };
  const PlayerController& player = Player();
  RunView view;
  view.playing = playing;
  view.pauseCountdown = counterMenu && counterMenu->CountingAfterPause();
  view.shield = player.isShield;
  view.boost = player.BoostRunning();
  view.magnet = player.MagnetShowing();
  view.coinBomb = player.coinBomb;
  view.wallWarning = player.WingsShowing();
  view.pauseMenu = shows(pauseMenu);
  view.headStartOffer = headStartManager && headStartManager->downFill && shows(headStartMenu);
  view.outOfShieldsMenus = shows(OutOfShieldsMenu) || shows(OutOfCoinsMenu);
  view.deathMenu = dying || shows(deadMenu);
  return view;
}

// A newer guard replaces a running one, so the older cannot clear the flag early.
void GameManager::StartFreezeCloseMenu() {
  StopSequence("FreezeCloseMenu");
  StartSequence("FreezeCloseMenu", FreezeCloseMenu());
}

Sequence GameManager::FreezeCloseMenu() {
  freezeCloseMenu = true;
  co_await Wait(0.4f);
  freezeCloseMenu = false;
}

void GameManager::ContinueAfterPaused() {
  if (cantPress2 || freezeCloseMenu) return;
  if (counterMenu) {
    counterMenu->Show();
    counterMenu->seconds = 3;
    counterMenu->StartCounterAfterPause();
  }
  if (pauseMenu) pauseMenu->SetActive(false);
  RefreshPauseButton();  // the countdown itself can be paused
  pauseAfterPauseEnd = false;
}

void GameManager::ContinueAfterPaused2() {
  playing = true;
  Player().SetAnimBool("up", true);
  if (counterMenu) counterMenu->StartHideTheCounter();
}

void GameManager::MenuAfterPaused() {
  if (cantPress2) return;
  PlayWipe("changeMenu");
  cantPress2 = true;
  StartSequence("MenuAfterPaused2", MenuAfterPaused2());
}

Sequence GameManager::MenuAfterPaused2() {
  co_await Wait(0.5f);
  JustChangingColorsBack();
  StartMainMenuSoundEffect();
  justGotRevived = false;
  BackToMainMenuCommon();
  PlayerController& player = Player();
  const Vec3 p = player.Object().Position();
  player.Object().SetPosition({5, p.y, p.z});
  if (scoreSystem) scoreSystem->SaveHighScore();
  if (gameplayMenuManager) gameplayMenuManager->SaveCoins();
  currentSpeed = speed;
  SetRunBools(false);
  if (gameplayMenuManager) {
    gameplayMenuManager->ChangeDeadMenuDetails2();
    gameplayMenuManager->BringBackMenuDetails();
  }
  ResetRunDifficulty();
  // The run is over: a shield, magnet or coin bomb left running would outlive it and block the
  // next run's shield.
  player.StopPowerUpsForDeath();
  EndTeleport();
  PlayerProtectedFromShield = false;
  ParkPlayerAtMenu();
  ResetCourse();
  ShowMainMenu();
  if (cam) cam->ResetCam();
  if (gameplayMenuManager) gameplayMenuManager->ShowBalance();
  co_await Wait(0);
  ResetBackgrounds();
  if (pauseMenu) pauseMenu->SetActive(false);
  cantPress = false;
  cantPress2 = false;
}

}  // namespace updraft
