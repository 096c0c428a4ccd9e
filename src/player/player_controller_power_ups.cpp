// The power-up states on the character: the shield (up, broken, given back, cooling), and what a
// death stops. The shield bar, the stock labels and the power-up timer bar belong to the shield
// and upgrade menus; the states here keep the flags, effects and stock.
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"

namespace updraft {
namespace {

constexpr float kShieldWarningAt = 7.5f;  // the bubble starts blinking
constexpr float kShieldWarning = 2.5f;    // ... and ends this much later
constexpr float kShieldCooling = 4.0f;    // no new shield for this long after the shards hide

}  // namespace

bool PlayerController::MagnetShowing() const {
  return magnet && magnet->ActiveSelf();
}

// --- the shield -----------------------------------------------------------------------------------

void PlayerController::Shield2() {
  // A leftover shield sequence (its shield was refunded while cooling) must not end this one.
  StopSequence("Shield3");
  StartSequence("Shield3", Shield3());
}

// One stored shield is spent, or the request fails when there is none.
bool PlayerController::SpendShieldFromStock() {
  if (gm->shields <= 0) return false;
  gm->PlaySfx("powerUp");
  --gm->shields;
  GetServices().prefs->SetInt(keys::Shields, gm->shields);
  return true;
}

Sequence PlayerController::Shield3() {
  if (!SpendShieldFromStock()) co_return;
  breakShield = false;
  isShield = true;
  Show(Shield ? &Shield->Object() : nullptr);
  GameManager::PlayerProtectedFromShield = true;
  if (gm->pauseBtn) gm->pauseBtn->SetActive(false);
  co_await Wait(kShieldWarningAt);
  if (breakShield) co_return;
  if (Shield) Shield->Play("shield");
  co_await Wait(kShieldWarning);
  if (breakShield) co_return;
  HideShieldBubble();
  ShowShieldBreakAtShield();
  co_await Wait(0.03f);
  GameManager::PlayerProtectedFromShield = false;
  co_await Wait(1.0f);
  Hide(shieldBreak);
  co_await Wait(kShieldCooling);
  if (breakShield || !GameManager::playing || !isShield) co_return;
  EndShieldCooling();
}

void PlayerController::BreakShield() {
  breakShield = true;
  StopSequence("Shield3");
  StartSequence("BreakShield2", BreakShield2());
}

// A boost that starts meanwhile owns the pause button and the grace: the break then only
// clears its own effects.
Sequence PlayerController::BreakShield2() {
  HideShieldBubble();
  ShowShieldBreakAtShield();
  co_await Wait(0.03f);
  GameManager::PlayerProtectedFromShield = false;
  if (boost || endBoost) co_return;
  co_await Wait(1.0f);
  Hide(shieldBreak);
  if (boost || endBoost) co_return;
  co_await Wait(kShieldCooling);
  if (boost || endBoost || !GameManager::playing || !isShield) co_return;
  EndShieldCooling();
}

void PlayerController::HideShieldBubble() {
  if (!Shield) return;
  Shield->Play("shieldDontMove");
  Hide(&Shield->Object());
}

// The shards burst where the bubble was, with the glass sound; the run's indicator blinks.
void PlayerController::ShowShieldBreakAtShield() {
  if (shieldBreak && Shield) shieldBreak->SetPosition(Shield->Object().Position());
  Show(shieldBreak);
  gm->PlaySfx("glass");
  if (ShieldOnMenu) ShieldOnMenu->Play("shield");
}

void PlayerController::EndShieldCooling() {
  if (ShieldOnMenu) ShieldOnMenu->Play("shieldDontMove");
  isShield = false;
  ShowPauseButtonUnless(false, WingsShowing(), coinBomb, MagnetShowing());
}

bool PlayerController::ShieldShowing() const {
  return Shield && Shield->Object().ActiveSelf();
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
  GameManager::PlayerProtectedFromShield = false;
  ++gm->shields;
  GetServices().prefs->SetInt(keys::Shields, gm->shields);
  co_await Wait(2.0f);
  Hide(shieldPlus1);
  isShield = false;
}

void PlayerController::StopShield2() {
  isShield = false;
  if (Shield) Hide(&Shield->Object());
  StopSequence("Shield3");
}

void PlayerController::StopBreakShield() {
  Hide(shieldBreak);
  if (ShieldOnMenu && ShieldOnMenu->Object().ActiveInHierarchy()) ShieldOnMenu->Play("shieldDontMove");
  isShield = false;
  StopSequence("BreakShield2");
}

void PlayerController::HideShieldMenuWhenDied() {
  if (ShieldShowing() && ShieldOnMenu) ShieldOnMenu->Play("shieldDontMove");
  isShield = false;
}

// --- magnet and coin bomb --------------------------------------------------------------------------

void PlayerController::StopMagnet() {
  gm->PlaySfx("powerUpDone");
  StopSequence("StartMagnet2");
  if (gm->spawnSystem) gm->spawnSystem->coinsPercent = gm->spawnSystem->saveCoinsPercent;
  Hide(magnet);
  Hide(magnet2);
}

void PlayerController::StopCoinBomb() {
  coinBomb = false;
  StopSequence("StartCoinBomb2");
}

// --- death ------------------------------------------------------------------------------------------

void PlayerController::StopPowerUpsForDeath() {
  HideShieldMenuWhenDied();
  if (coinBomb) StopCoinBomb();
  if (MagnetShowing()) StopMagnet();
  StopHitWall2();
  StopShield2();
  StopBreakShield();
}

}  // namespace updraft
