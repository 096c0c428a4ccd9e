/*
 * Spends stored shields and drains a timer bar for each one raised. Shield lowers the
 * GameManager's count, saves it and sets the speed in step; Update then slides the bar left while
 * downFill is set, and LateUpdate keeps its mask on the track. Start must run before the first
 * Shield, because it records the resting x that each drain starts from.
 */
#include "player/shield_menu_manager.hpp"

#include <algorithm>
#include <cassert>

#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "audio_ui/number_text.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {

void ShieldMenuManager::Start() {
  gm = Find<GameManager>();
  saveShieldBarPlacex = shieldBarPlacex = shieldBar ? shieldBar->LocalPosition().x : 0;
  WriteShields();
}

void ShieldMenuManager::WriteShields() {
  if (!gm) return;
  SetNumberText(shieldsText, "x", gm->shields);
  if (gm->upgradesShop2) SetNumberText(gm->upgradesShop2->shieldsAmountText, "x", gm->shields);
}

bool ShieldMenuManager::Shield(float duration) {
  // The duration divides kTravel below, so zero would give the bar no finite speed.
  assert(duration > 0 && "ShieldMenuManager::Shield: a shield needs a positive duration");
  if (!gm || gm->players.empty()) return false;
  const PlayerController& player = gm->Player();
  if (gm->shields <= 0) {
    // A coin bomb or magnet keeps the run going: the menu would stop it for nothing.
    if (player.coinBomb || player.MagnetShowing()) return false;
    if (!player.WingsShowing()) gm->OpenOutOfShieldsMenu();
    return false;
  }
  SoundEffects::Play("powerUp");
  if (parentToHide) parentToHide->SetActive(true);
  --gm->shields;
  GetServices().prefs->SetInt(keys::Shields, gm->shields);
  WriteShields();
  if (shieldBar) shieldBar->SetActive(true);
  // A shield raised while an earlier bar is still draining starts again from full.
  SetBarX(saveShieldBarPlacex);
  downFill = true;
  // A 3 s shield gives 1.62 / 3 = 0.54 units per second.
  step = kTravel / duration;
  return true;
}

void ShieldMenuManager::SetBarX(float x) {
  shieldBarPlacex = x;
  if (!shieldBar) return;
  const Vec3 p = shieldBar->LocalPosition();
  shieldBar->SetLocalPosition({x, p.y, p.z});
}

// Past the end the bar is out of its track already; it rests there.
void ShieldMenuManager::Update() {
  if (!downFill) return;
  SetBarX(std::max(shieldBarPlacex - step * GetTime().deltaTime, saveShieldBarPlacex - kTravel));
}

void ShieldMenuManager::LateUpdate() {
  if (!track || !track->ActiveInHierarchy() || !shieldBar) return;
  // The mask centre is a world position, so it is copied again each frame as the track moves.
  const Vec3 at = track->Position();
  if (Sprite* sprite = shieldBar->Get<Sprite>()) sprite->maskCentre = {at.x, at.y};
}

void ShieldMenuManager::HideBar() {
  // The bar keeps its place when hidden; the next Shield or Reset puts it back.
  downFill = false;
  if (shieldBar) shieldBar->SetActive(false);
}

void ShieldMenuManager::Reset() {
  SetBarX(saveShieldBarPlacex);
  downFill = false;
  if (parentToHide) parentToHide->SetActive(false);
}

}  // namespace updraft
