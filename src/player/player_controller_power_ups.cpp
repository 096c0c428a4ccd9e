// The power-up states on the character: the shield (up, broken, given back, cooling), the boost
// with its wind-down and grace, the magnet and the coin bomb, and what a death stops. The shield
// bar and the power-up timer bar belong to the shield and upgrade menus; the states here keep
// the flags, effects and the spawner's coin share.
#include "audio_ui/audio_manager.hpp"
#include "audio_ui/sound_effects.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "pickups/coin_bomb.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/math.hpp"
#include "platform/services/pref_store.hpp"
#include "player/camera_shake.hpp"
#include "player/player_controller.hpp"
#include "player/shield_menu_manager.hpp"
#include "player/upgrades_menu_manager.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {
namespace {

constexpr float kShieldSeconds = 10.0f;
constexpr float kShieldWarningAt = 7.5f;  // the bubble starts blinking
constexpr float kShieldWarning = 2.5f;    // ... and ends this much later
constexpr float kShardsShow = 1.0f;
constexpr float kShieldCooling = 4.0f;  // no new shield for this long after the shards hide
constexpr float kHitGrace = 0.03f;      // a broken shield still takes hits this long
constexpr float kGiveBackShow = 2.0f;

constexpr int kPowerUpCoinShare = 50;  // the spawner's coin share while a boost or magnet runs
constexpr float kBoostSeconds = 7.0f;  // at upgrade level 0; each level adds kBoostPerLevel
constexpr float kBoostPerLevel = 2.0f;
constexpr float kHeadStartSeconds = 9.0f;
constexpr float kWindDown = 1.78423f;  // the extra speed dies away
constexpr float kGrace = 2.0f;         // then protected a little longer
constexpr float kBoostShake = 0.01f;
constexpr float kMagnetSeconds = 8.0f;  // at upgrade level 0; each level adds kMagnetPerLevel
constexpr float kMagnetPerLevel = 2.0f;
constexpr float kCoinBombSecondsPerCoin = 0.1f;
constexpr float kSoundFadeStep = 0.1f;

}  // namespace

bool PlayerController::MagnetShowing() const {
  return magnet && magnet->ActiveSelf();
}

bool PlayerController::ShieldShowing() const {
  return Shield && Shield->Object().ActiveSelf();
}

bool PlayerController::BoostRunning() const {
  return boost || endBoost || (yellowProtector && yellowProtector->ActiveSelf());
}

void PlayerController::ResetTimerBarFor(PowerUpBar powerUp) {
  if (upgradesMenu) upgradesMenu->ResetIfShowing(powerUp);
}

void PlayerController::HideUpgradeMenuWhenDied() {
  if (upgradesMenu) upgradesMenu->Reset();
}

// The share goes back only once neither the boost nor the magnet wants more coins.
void PlayerController::RestoreCoinShare() {
  if (!gm->spawnSystem || boost || MagnetShowing()) return;
  gm->spawnSystem->coinsPercent = gm->spawnSystem->saveCoinsPercent;
}

// --- the shield -----------------------------------------------------------------------------------

void PlayerController::Shield2() {
  // What is left of an earlier shield (a break cooling down, a refund showing) must not end
  // this one.
  StopSequence("Shield3");
  StopSequence("BreakShield2");
  StopSequence("GiveBackShield");
  Hide(shieldBreak);
  Hide(shieldPlus1);
  StartSequence("Shield3", Shield3());
}

Sequence PlayerController::Shield3() {
  if (!shieldMenu || !shieldMenu->Shield(kShieldSeconds)) co_return;
  breakShield = false;
  isShield = true;
  Show(Shield ? &Shield->Object() : nullptr);
  if (ShieldOnMenu) ShieldOnMenu->Play("shieldDontMove");
  RunFlags::PlayerProtectedFromShield = true;
  gm->RefreshPauseButton();
  co_await Wait(kShieldWarningAt);
  if (breakShield) co_return;
  if (Shield) Shield->Play("shield");
  co_await Wait(kShieldWarning);
  if (breakShield) co_return;
  HideShieldBubble();
  ShowShieldBreakAtShield();
  co_await Wait(kHitGrace);
  RunFlags::PlayerProtectedFromShield = false;
  co_await Wait(kShardsShow);
  Hide(shieldBreak);
  co_await Wait(kShieldCooling);
  // Ends even while paused: a shield left cooling for ever would refuse every new one.
  if (breakShield || !isShield) co_return;
  EndShieldCooling();
}

void PlayerController::BreakShield() {
  breakShield = true;
  StopSequence("Shield3");
  StopSequence("BreakShield2");  // a second hit inside the grace starts the break over
  StartSequence("BreakShield2", BreakShield2());
}

Sequence PlayerController::BreakShield2() {
  HideShieldBubble();
  ShowShieldBreakAtShield();
  co_await Wait(kHitGrace);
  RunFlags::PlayerProtectedFromShield = false;
  HideShieldBar();
  co_await Wait(kShardsShow);
  Hide(shieldBreak);
  co_await Wait(kShieldCooling);
  // A boost or a level change meanwhile has ended the cooling already.
  if (!isShield) co_return;
  EndShieldCooling();
}

void PlayerController::HideShieldBubble() {
  if (!Shield) return;
  Shield->Play("shieldDontMove");
  Hide(&Shield->Object());
}

void PlayerController::HideShieldBar() {
  if (shieldMenu) shieldMenu->HideBar();
}

// The shards burst where the bubble was, with the glass sound; the run's indicator blinks.
void PlayerController::ShowShieldBreakAtShield() {
  if (shieldBreak && Shield) shieldBreak->SetPosition(Shield->Object().Position());
  Show(shieldBreak);
  SoundEffects::Play("glass");
  if (ShieldOnMenu) ShieldOnMenu->Play("shield");
}

void PlayerController::EndShieldCooling() {
  if (ShieldOnMenu) ShieldOnMenu->Play("shieldDontMove");
  isShield = false;
  if (shieldMenu) shieldMenu->Reset();
  gm->RefreshPauseButton();
}

// A boost or a level change hands a running shield back to the stock.
void PlayerController::CheckIfShildedAndGiveShieldBack() {
  if (!isShield) return;
  if (!ShieldShowing()) {
    HideShieldMenuWhenDied();  // it had run out already and was only cooling down
    return;
  }
  breakShield = true;  // the running shield sequence ends at its next step
  StartSequence("GiveBackShield", GiveBackShield());
}

Sequence PlayerController::GiveBackShield() {
  const Vec3 at = Shield ? Shield->Object().Position() : Object().Position();
  HideShieldBubble();
  if (shieldPlus2) shieldPlus2->SetPosition(at);
  Show(shieldPlus1);
  RunFlags::PlayerProtectedFromShield = false;
  HideShieldBar();
  gm->shields = SaturatingAdd(gm->shields, 1);
  GetServices().prefs->SetInt(keys::Shields, gm->shields);
  if (shieldMenu) shieldMenu->WriteShields();
  co_await Wait(kGiveBackShow);
  Hide(shieldPlus1);
  isShield = false;
  if (shieldMenu) shieldMenu->Reset();
}

void PlayerController::StopShield2() {
  isShield = false;
  if (Shield) Hide(&Shield->Object());
  StopSequence("Shield3");
}

void PlayerController::StopBreakShield() {
  Hide(shieldBreak);
  const bool barShowing = shieldMenu && shieldMenu->parentToHide && shieldMenu->parentToHide->ActiveSelf();
  if (ShieldOnMenu && barShowing) ShieldOnMenu->Play("shieldDontMove");
  isShield = false;
  if (shieldMenu) shieldMenu->Reset();
  StopSequence("BreakShield2");
}

void PlayerController::HideShieldMenuWhenDied() {
  if (ShieldShowing() && ShieldOnMenu) ShieldOnMenu->Play("shieldDontMove");
  isShield = false;
  if (shieldMenu) shieldMenu->Reset();
}

// --- the boost --------------------------------------------------------------------------------------

// A boost taken while one runs starts over: the older one would otherwise end the newer one's
// protection and steering in the middle of its strong phase.
void PlayerController::Boost() {
  SoundEffects::Play("powerUp");
  StopSequence("Boost2");
  StopSequence("Boost3");
  StartSequence("Boost2", Boost2());
}

Sequence PlayerController::Boost2() {
  CheckIfShildedAndGiveShieldBack();
  StopHitWall2();
  toHitTheWall = 0;  // a push into the wall that the stopped wall hit would have undone
  gm->ShowTiltPhone();
  if (gm->spawnSystem) gm->spawnSystem->coinsPercent = kPowerUpCoinShare;
  const bool sounding = boost;  // a boost taken during a boost keeps its loop going
  boost = true;
  endBoost = false;
  gm->RefreshPauseButton();
  Hide(yellowProtector);
  if (!sounding && RunFlags::hasSounds == 1 && audioManager) audioManager->FadeInSound("boost", kSoundFadeStep);
  RunFlags::PlayerProtected = true;
  Show(boostShield ? &boostShield->Object() : nullptr);
  float strong = kBoostSeconds + kBoostPerLevel * static_cast<float>(gm->boost);
  if (headStartBoost) {
    strong = kHeadStartSeconds;
    headStartBoost = false;
  }
  if (upgradesMenu) upgradesMenu->Boost(strong + kWindDown + kGrace);
  if (gm->shake) gm->shake->Shake(kBoostShake, strong);
  co_await Wait(strong);
  EndBoostStrongPhase();
  co_await Wait(kWindDown);
  StartSequence("Boost3", Boost3());
}

void PlayerController::EndBoostStrongPhase() {
  Object().SetLocalRotation(0);
  targetRotation = 0;
  boost = false;
  endBoost = true;
  if (RunFlags::hasSounds == 1 && audioManager) audioManager->FadeOutSound("boost", kSoundFadeStep);
  if (boostShield) boostShield->Play("finishBoost");
  Show(yellowProtector);
  SnapToNearestColumn();
  RestoreCoinShare();
}

// Tilting left the character anywhere between the walls: it lands in the nearest column.
void PlayerController::SnapToNearestColumn() {
  const float x = Object().Position().x;
  constexpr float kHalfway = kColumn / 2;
  placex = x > kHalfway ? kColumn : (x < -kHalfway ? -kColumn : 0);
  moveSpeed = 0;  // the easing starts from rest, not from before the boost
}

Sequence PlayerController::Boost3() {
  endBoost = false;
  // What the wind-down left of the extra speed would otherwise stay added to the climb.
  boostSpeed = 0;
  moveSpeedBoost = 0;
  moveSpeedBoost2 = 0;
  if (boostShield) {
    boostShield->Play("boostDontMove");
    Hide(&boostShield->Object());
  }
  co_await Wait(kGrace);
  SoundEffects::Play("powerUpDone");
  Hide(yellowProtector);
  RunFlags::PlayerProtected = false;
  ResetTimerBarFor(PowerUpBar::Boost);
  gm->RefreshPauseButton();
}

// A run that ends (a death, or leaving it for the menu) ends its boost too: carried on, it
// would clear the next run's protection and show the pause button in the menu.
void PlayerController::StopBoost() {
  const bool running = BoostRunning() || IsSequenceRunning("Boost2") || IsSequenceRunning("Boost3");
  if (!running) return;
  StopSequence("Boost2");
  StopSequence("Boost3");
  boost = false;
  endBoost = false;
  boostSpeed = 0;
  moveSpeedBoost = 0;
  moveSpeedBoost2 = 0;
  Object().SetLocalRotation(0);
  targetRotation = 0;
  if (boostShield) Hide(&boostShield->Object());
  Hide(yellowProtector);
  if (audioManager) audioManager->StopSound("boost");
  RunFlags::PlayerProtected = false;
  RestoreCoinShare();
}

// --- magnet and coin bomb --------------------------------------------------------------------------

void PlayerController::StartMagnet() {
  SoundEffects::Play("powerUp");
  StopSequence("StartMagnet2");  // a second magnet starts the time over
  StartSequence("StartMagnet2", StartMagnet2());
}

Sequence PlayerController::StartMagnet2() {
  Show(magnet);
  Show(magnet2);
  if (gm->spawnSystem) gm->spawnSystem->coinsPercent = kPowerUpCoinShare;
  gm->RefreshPauseButton();
  const float seconds = kMagnetSeconds + kMagnetPerLevel * static_cast<float>(gm->magnet);
  if (upgradesMenu) upgradesMenu->Magnet(seconds);
  co_await Wait(seconds);
  // Ends even while paused or during a level change: left on, it would hold the coin share,
  // the pause button and the power-up rows for the rest of the run.
  if (!MagnetShowing()) co_return;
  StopMagnet();
  gm->RefreshPauseButton();
}

void PlayerController::StopMagnet() {
  ResetTimerBarFor(PowerUpBar::Magnet);
  SoundEffects::Play("powerUpDone");
  StopSequence("StartMagnet2");
  Hide(magnet);
  Hide(magnet2);
  RestoreCoinShare();
}

void PlayerController::StartCoinBomb(float coins) {
  SoundEffects::Play("powerUp");
  coinsToSpawnInCoinBomb = coins;
  StopSequence("StartCoinBomb2");
  StartSequence("StartCoinBomb2", StartCoinBomb2());
}

Sequence PlayerController::StartCoinBomb2() {
  coinBomb = true;
  gm->RefreshPauseButton();
  const float seconds = coinsToSpawnInCoinBomb * kCoinBombSecondsPerCoin;
  if (upgradesMenu && seconds > 0) upgradesMenu->CoinBomb(seconds);
  co_await Wait(seconds);
  if (!coinBomb) co_return;
  coinBomb = false;
  ResetTimerBarFor(PowerUpBar::CoinBomb);
  gm->RefreshPauseButton();
}

void PlayerController::StopCoinBomb() {
  coinBomb = false;
  ResetTimerBarFor(PowerUpBar::CoinBomb);
  StopSequence("StartCoinBomb2");
  if (CoinBomb* bomb = Find<CoinBomb>()) bomb->StopCoinBomb();
}

// --- death ------------------------------------------------------------------------------------------

void PlayerController::StopPowerUpsForDeath() {
  HideShieldMenuWhenDied();
  HideUpgradeMenuWhenDied();
  StopCoinBomb();
  if (MagnetShowing()) StopMagnet();
  StopHitWall2();
  StopShield2();
  StopBreakShield();
  StopSequence("GiveBackShield");
  Hide(shieldPlus1);
  StopBoost();
}

}  // namespace updraft
