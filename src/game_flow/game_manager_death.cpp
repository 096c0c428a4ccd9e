// Death, the death menu and its offers, the quick death, revive, restart and back to menu.
#include "audio_ui/audio_manager.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/label_number.hpp"
#include "game_flow/profile_keys.hpp"
#include "game_flow/profile_ranges.hpp"
#include "hazards/tiling.hpp"
#include "monetisation/ad_manager.hpp"
#include "monetisation/ad_timer_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/math.hpp"
#include "platform/services/pref_store.hpp"
#include "player/camera_controller.hpp"
#include "player/camera_shake.hpp"
#include "player/player_controller.hpp"
#include "scoring/score_system.hpp"

namespace updraft {

// One shake setting serves death, the flash, a wall hit and the end of a reveal. Without a
// CameraShake in the scene the call does nothing.
void GameManager::ShakeCamera() {
  if (shake) shake->Shake(0.08f, 0.04f);
}

// Only starts the animation and returns at once. Revive2, Restart2 and Menu2 each wait 0.5 s of
// their own before changing the scene, so those waits must be kept in step with the "changeMenu"
// wipe.
void GameManager::PlayWipe(std::string_view state) {
  if (pass) pass->Play(state);
}

void GameManager::Dead() {
  // Only a run can end: a second call (the X key after a hazard) would bank the coins again.
  if (!playing) return;
  if (hasMusic == 1 && audioManager) audioManager->TransitionToDied(0.1f);
  PlaySfx("hit");
  ShakeCamera();
  PlayerController& player = Player();
  // Saved now because a quick death later moves the character to x = 5. Revive2 picks the lane
  // from this value.
  savePlayerXPositionBeforeDie = player.Object().Position().x;
  player.SetAnimBool("die1", true);
  dying = true;
  EndTeleport();
  if (scoreSystem) scoreSystem->SaveHighScore();
  if (gameplayMenuManager) gameplayMenuManager->SaveCoins();
  SetRunBools(false);
  // Clearing this closes the guard at the top, so a later call returns early until a revive or
  // restart sets it again. The pause button is refreshed further down, once the run counts as
  // over.
  playing = false;
  if (pauseMenu) pauseMenu->SetActive(false);
  player.StopPowerUpsForDeath();
  RefreshPauseButton();
  PrefStore& prefs = *GetServices().prefs;
  timesDied = SaturatingAdd(timesDied, 1);
  prefs.SetInt(keys::Died, timesDied);
  prefs.SetInt(keys::GamesBeforeLastSSS, SaturatingAdd(prefs.GetInt(keys::GamesBeforeLastSSS), 1));
  ++timesDiedFromLaunch;
  // Counted before DeadMenuSubMenu runs, so the present death already weighs in the advert
  // decision.
  ++timesDieBeforeAd2;
  // The offers are all hidden first because DeadMenuSubMenu only switches buttons on. Without
  // this, an offer from an earlier death would stay beside the new one.
  HideDeadMenuSubMenus();
  DeadMenuSubMenu();
  StartSequence("Dead2", Dead2());
}

// Shared end of the slow and the quick death. Clearing dying ends the span in which a tap can cut
// the wait short.
void GameManager::ShowDeathMenu() {
  dying = false;
  if (deadMenu) deadMenu->SetActive(true);
  CheckWhichDeadMenuBtnsShow();
  if (gameplayMenuManager) gameplayMenuManager->ChangeDeadMenuDetails();
  if (cam) cam->playerDied = true;
  if (scoreSystem) scoreSystem->FillingLevel();
}

// Tests the whole hierarchy, so a badge that is switched on under a hidden parent does not count.
// The sound sequences therefore ask only after the death menu has opened.
bool GameManager::NewUpgradeShowing() const { return newUpgrade && newUpgrade->ActiveInHierarchy(); }

// The unhurried death: the menu opens at 1.9 s, with swipe sounds at 2.2 s and 2.6 s, and a third
// at 3.05 s if the new upgrade shows. After each wait it checks quickdie, which QuickDead raises
// to take over.
Sequence GameManager::Dead2() {
  co_await Wait(1.9f);
  if (quickdie) {
    // The flag is consumed here, so it cannot cut short the next death. If a tap comes at 0.5 s,
    // QuickDead opens the menu at 0.8 s, and this sequence wakes at 1.9 s and leaves without
    // opening it again.
    quickdie = false;
    co_return;
  }
  ShowDeathMenu();
  co_await Wait(0.3f);
  if (quickdie) {
    quickdie = false;
    co_return;
  }
  PlaySfx("swipeMenu");
  co_await Wait(0.4f);
  if (!quickdie) {
    PlaySfx("swipeMenu");
    if (NewUpgradeShowing()) {
      co_await Wait(0.45f);
      if (!quickdie) PlaySfx("swipeMenu");
    }
  }
  quickdie = false;
}

void GameManager::QuickDeadStart() { StartSequence("QuickDead", QuickDead()); }

Sequence GameManager::QuickDead() {
  // Tells the waiting Dead2 to give up its menu and sounds. This sequence then plays its own,
  // counted from the tap: menu at 0.3 s, sounds at 0.6 s and 1.0 s, and perhaps 1.45 s.
  quickdie = true;
  dying = false;
  PlayerController& player = Player();
  // After its first 0.9 s the character has burst already; the rest is the wait for the menu.
  if (player.AnimBool("die1")) {
    player.SetAnimBool("die1", false);
    // The position is copied before the move, so Die gets the place of death. The character then
    // goes to x = 5, outside the lanes at -1.5, 0 and 1.5.
    const Vec3 at = player.Object().Position();
    player.Die(at);
    player.Object().SetPosition({5, at.y, at.z});
  }
  co_await Wait(0.3f);
  ShowDeathMenu();
  co_await Wait(0.3f);
  PlaySfx("swipeMenu");
  co_await Wait(0.4f);
  PlaySfx("swipeMenu");
  if (NewUpgradeShowing()) {
    co_await Wait(0.45f);
    PlaySfx("swipeMenu");
  }
}

// Offers at most one way to revive: a life first, coins only when no life is left, and neither
// once the run has been revived. With no lives, a price of 100 and 120 coins banked and collected
// together, the buy button shows; with 99 coins the group without a life does.
void GameManager::CheckWhichDeadMenuBtnsShow() {
  const int price = gameplayMenuManager ? ParseLabelNumber(gameplayMenuManager->coinsToBuyRevive) : 0;
  const int coins = gameplayMenuManager ? gameplayMenuManager->wallet.BankedAndRun() : 0;
  const bool withLife = !justGotRevived && lifes > 0;
  const bool withCoins = !justGotRevived && !withLife && coins >= price;
  if (deadMenuBtnsWithLife) deadMenuBtnsWithLife->SetActive(withLife || withCoins);
  if (deadMenuBtnsWithoutLife) deadMenuBtnsWithoutLife->SetActive(!(withLife || withCoins));
  if (!(withLife || withCoins)) return;
  if (deadMenuBtnUseLife) deadMenuBtnUseLife->SetActive(withLife);
  if (deadMenuBtnBuyLife) deadMenuBtnBuyLife->SetActive(withCoins);
}

void GameManager::HideDeadMenuSubMenus() {
  for (SceneObject* o : {newUpgradeBtn, reviveAdPlusMoneyBtn, reviveMoneyBtn, reviveADBtn, adForMoneyBtn,
                         adForMoneyBtn50, picAdForMoneyBtn, getCoinsMenu})
    if (o) o->SetActive(false);
}

bool GameManager::AdvertOfferPossible() const {
  const PrefStore& prefs = *GetServices().prefs;
  // Blocks offers while the death count is under 50: at 49 the buyer is still spared, at 50 no
  // longer. Dead raises that count before this test.
  const bool recentBuyer = prefs.GetInt(keys::SSS) > 0 && prefs.GetInt(keys::GamesBeforeLastSSS) < 50;
  // The comparison is strict. Starting from a threshold of 2, the third death is the first that
  // can bring an offer.
  return timesDieBeforeAd2 > timesDieBeforeAd && adTimerReady && !recentBuyer;
}

// Shows at most one advert offer and records that it was made. When both kinds are ready they take
// turns through nowRewardedAd; when one is ready, that one is used whatever the turn.
void GameManager::DeadMenuSubMenu() {
  const bool picReady = adManager && adManager->picAdReady;
  const bool rewardedReady = adManager && adManager->rewardedAdReady;
  if (!AdvertOfferPossible() || (!picReady && !rewardedReady)) {
    if (deadMenuSubMenu) deadMenuSubMenu->SetActive(false);
    return;
  }
  if (picReady && (!nowRewardedAd || !rewardedReady)) {
    if (picAdForMoneyBtn) picAdForMoneyBtn->SetActive(true);
    nowRewardedAd = true;
  } else {
    // This branch is reached only with a rewarded advert ready, which implies adManager is not
    // null. The 50 button comes first; once showedCheapAd is set, the other button takes its place
    // for as long as watchedVid is false. coins50 records which of the two is on screen.
    if (!adManager->watchedVid && showedCheapAd) {
      if (adForMoneyBtn) adForMoneyBtn->SetActive(true);
      adManager->coins50 = false;
    } else {
      if (adForMoneyBtn50) adForMoneyBtn50->SetActive(true);
      adManager->coins50 = true;
      showedCheapAd = true;
    }
    nowRewardedAd = false;
  }
  if (deadMenuSubMenu) deadMenuSubMenu->SetActive(true);
  adTimerReady = false;
  if (AdTimerManager* timer = Find<AdTimerManager>()) timer->ResetTimer();
  // Each offer makes the next one rarer: after the first, the threshold goes from 2 to 3 and the
  // count restarts, so four more deaths are needed, and adTimerReady must be set again as well.
  ++timesDieBeforeAd;
  timesDieBeforeAd2 = 0;
}

// A gate carry never outlives its run: left set, the next run flew the character up the course.
void GameManager::EndTeleport() {
  PlayerController& player = Player();
  player.isTeleporting = false;
  player.TeleportSpeed = {};
  // Only depth is corrected, back to the course plane at z = 0; x and y stay where the carry left
  // them.
  const Vec3 p = player.Object().Position();
  if (p.z != 0) player.Object().SetPosition({p.x, p.y, 0});
}

void GameManager::Revive() {
  PlayWipe("changeMenu");
  StartSequence("Revive2", Revive2());
}

// Where the character comes back: an outer lane only when it died clearly inside it.
static float ReviveColumn(float diedAtX) {
  // The limit is half the 1.5 lane spacing and is exclusive: a death at x = 0.9 returns at 1.5,
  // one at exactly 0.75 in the middle.
  if (diedAtX > 0.75f) return 1.5f;
  if (diedAtX < -0.75f) return -1.5f;
  return 0;
}

Sequence GameManager::Revive2() {
  co_await Wait(0.5f);
  // Rules out a second revive when the death menu next chooses its buttons. Restart2 and
  // ReturnRunToMainMenu clear it.
  justGotRevived = true;
  if (scoreSystem) {
    scoreSystem->InstandFillingLevel();
    scoreSystem->GotRevive();
  }
  if (gameplayMenuManager) {
    // Dead already saved the run's coins, so they are taken back before the same run goes on and
    // saves them again at its next death.
    gameplayMenuManager->TakeBackCoins();
    gameplayMenuManager->BringBackMenuDetails();
  }
  if (deadMenu) deadMenu->SetActive(false);
  if (cam) cam->playerDied = false;
  co_await Wait(0.05f);
  PlayerController& player = Player();
  SetPlayerDown();
  // The lane is written to placex, the object's position and xPosition alike, and moveSpeed is
  // zeroed, so no earlier move pulls the character away from it.
  player.placex = ReviveColumn(savePlayerXPositionBeforeDie);
  const Vec3 p = player.Object().Position();
  player.Object().SetPosition({player.placex, p.y, p.z});
  player.xPosition = player.placex;
  player.moveSpeed = 0;
  co_await Wait(0.9f);
  RevealPlayer();
  co_await Wait(0.03f);
  ResumeAfterReveal();
  StartRunMusic();
  // Protection began in RevealPlayer, 0.03 s before play resumed, so the revived character has
  // about a second of running before it can be hurt.
  co_await Wait(1.0f);
  if (!player.BoostRunning()) PlayerProtected = false;  // its wind-down and grace protect too
}

// The character is set down again after a revive or a level change: no move under way.
void GameManager::SetPlayerDown() {
  PlayerController& player = Player();
  // Stays set through the reveal; ResumeAfterReveal clears it when the run goes on.
  player.SetAnimBool("revived", true);
  player.SetAnimBool("left", false);
  player.SetAnimBool("right", false);
  player.SetAnimBool("upAttack", false);
}

// The end of the reveal: the run goes on.
void GameManager::ResumeAfterReveal() {
  ShakeCamera();
  playing = true;
  Player().SetAnimBool("up", true);
  Player().SetAnimBool("revived", false);
  // A power-up carried through the level change keeps the button hidden.
  RefreshPauseButton();
}

// The ring burst that sets the character down again after a revive or a level change.
void GameManager::RevealPlayer() {
  PlaySfx("reveal");
  PlayerController& player = Player();
  if (player.circleWithHole) {
    player.circleWithHole->Object().SetActive(true);
    player.circleWithHole->Play("circleWithHoleExpand");
  }
  // Nothing here lowers the protection again: the caller must, as Revive2 does.
  PlayerProtected = true;
}

void GameManager::ResetRunDifficulty() {
  currentSpeed = speed;
  if (scoreSystem) scoreSystem->ResetScore();
  if (spawnSystem) {
    spawnSystem->mediumObstaclesPercent = 0;
    spawnSystem->harderObstaclesPercent = 0;
  }
  // The working value changes back to its stored starting value, as currentSpeed does from speed
  // above.
  spawnHarderAmount = spawnHarderFasterAmount;
}

void GameManager::ResetCourse() {
  if (!spawnSystem) return;
  spawnSystem->Object().SetPosition({0, spawnSystemStartYPos, 0});
  spawnSystem->DestroyObjectsOnScreen();
}

void GameManager::ResetBackgrounds() {
  // The entries are used without a null check, so the list must hold only live tilings.
  for (Tiling* t : backgrounds) t->ResetPosition();
}

void GameManager::Restart() {
  PlayWipe("changeMenu");
  StartSequence("Restart2", Restart2());
}

// Rebuilds the run behind the wipe without passing through the main menu. Unlike Revive2 it does
// not take coins back: what Dead saved stays saved, and only the run's own count is reset.
Sequence GameManager::Restart2() {
  co_await Wait(0.5f);
  JustChangingColorsBack();
  justGotRevived = false;
  if (scoreSystem) scoreSystem->InstandFillingLevel();
  if (gameplayMenuManager) gameplayMenuManager->BringBackMenuDetails();
  ResetRunDifficulty();
  PlayerController& player = Player();
  player.toHitTheWall = 0;
  player.placex = 0;
  player.moveSpeed = 0;
  EndTeleport();
  player.StartGameBeforePlayerCame();
  ResetCourse();
  if (deadMenu) deadMenu->SetActive(false);
  if (cam) {
    cam->playerDied = false;
    cam->ResetCam();
  }
  if (scoreSystem) scoreSystem->SetScoreText("0");
  usedTiltPhoneOnce = false;
  if (gameplayMenuManager) gameplayMenuManager->ResetCoins();
  SetRunBools(true);
  OfferOrSkipHeadStart(true);
  StartRunMusic();
  // Lets the camera reset and the cleared course settle for a step before the backgrounds are put
  // back. Menu2 keeps the same order.
  co_await Wait(0);
  ResetBackgrounds();
  playing = true;
  co_await Wait(0.2f);
  // Either the head start menu opens or the pause button is refreshed, so the button is not
  // brought up here underneath the offer.
  if (showHeadStart) {
    OpenHeadStartMenu();
  } else {
    RefreshPauseButton();
  }
}

void GameManager::Menu() {
  PlayWipe("changeMenu");
  StartSequence("Menu2", Menu2());
}

void GameManager::StartMainMenuSoundEffect() { StartSequence("MainMenuSoundEffect", MainMenuSoundEffect()); }

// Two swipes, at 0.53 s and 0.88 s after the call, timed to the menu coming in.
Sequence GameManager::MainMenuSoundEffect() {
  co_await Wait(0.53f);
  PlaySfx("swipeMenu");
  co_await Wait(0.17f);
  co_await Wait(0.18f);
  PlaySfx("swipeMenu");
}

// What every way back to the main menu shares: the menu shows again with its coins.
void GameManager::BackToMainMenuCommon() {
  if (buyMoreCoinsBtn) buyMoreCoinsBtn->SetActive(true);
  if (gemsLabel) gemsLabel->SetActive(true);
}

Sequence GameManager::Menu2() {
  co_await Wait(0.5f);
  ReturnRunToMainMenu(false);
  co_await Wait(0);
  ResetBackgrounds();
  // Released last, when the menu is fully rebuilt.
  cantPress = false;
}

void GameManager::ReturnRunToMainMenu(bool towardsUpgrades) {
  JustChangingColorsBack();
  if (!towardsUpgrades) StartMainMenuSoundEffect();
  justGotRevived = false;
  if (!towardsUpgrades && scoreSystem) scoreSystem->InstandFillingLevel();
  if (towardsUpgrades) {
    if (moreCoinsBtnFromOtherMenu) moreCoinsBtnFromOtherMenu->SetActive(true);
    if (gemsLabel) gemsLabel->SetActive(true);
  } else {
    BackToMainMenuCommon();
  }
  if (gameplayMenuManager) gameplayMenuManager->BringBackMenuDetails();
  ResetRunDifficulty();
  ParkPlayerAtMenu();
  ResetCourse();
  if (deadMenu) deadMenu->SetActive(false);
  ShowMainMenu();
  // Must follow ShowMainMenu, which activates the menu and clears its "Clicked" state.
  if (towardsUpgrades) SetMainMenuBool("StayUp", true);
  if (cam) {
    cam->playerDied = false;
    cam->ResetCam();
  }
  if (gameplayMenuManager) gameplayMenuManager->ShowBalance();
}

// Every way back to the main menu ends with the character on its menu spot. Its own reset only
// parks it when its "reset" is clear, and a run without a single move leaves that set.
void GameManager::ParkPlayerAtMenu() {
  PlayerController& player = Player();
  player.ResetPlayer();
  // Placed after ResetPlayer so that this position wins whatever the reset did.
  player.Object().SetPosition({0, PlayerController::kParkedY, 0});
  player.SetAnimBool("reset", true);
}

void GameManager::ShowMainMenu() {
  if (!mainMenu) return;
  mainMenu->SetActive(true);
  if (Animator* menuAnim = mainMenu->Get<Animator>()) menuAnim->SetBool("Clicked", false);
}

void GameManager::BreakTheShield() {
  StartFlash();
  Player().BreakShield();
}

void GameManager::StartFlash() { StartSequence("Flash", Flash()); }

Sequence GameManager::Flash() {
  if (flash) flash->SetActive(true);
  ShakeCamera();
  co_await Wait(0.05f);
  if (flash) flash->SetActive(false);
}

void GameManager::HitWall() {
  PlayWipe("hitWall");
  StartSequence("HitWall2", HitWall2());
}

Sequence GameManager::HitWall2() {
  // The shake follows the start of the "hitWall" animation by 0.07 s instead of coinciding with
  // it.
  co_await Wait(0.07f);
  ShakeCamera();
}

}  // namespace updraft
