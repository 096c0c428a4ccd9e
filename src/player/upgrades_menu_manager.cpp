#include "player/upgrades_menu_manager.hpp"

#include <cassert>

#include "platform/render/sprite.hpp"

namespace updraft {

void UpgradesMenuManager::Start() {
  saveBarPlacex = barPlacex = LocalX(shieldBar);
}

float UpgradesMenuManager::LocalX(const SceneObject* object) {
  return object ? object->LocalPosition().x : 0;
}

void UpgradesMenuManager::SetLocalX(SceneObject* object, float x) {
  if (!object) return;
  const Vec3 p = object->LocalPosition();
  object->SetLocalPosition({x, p.y, p.z});
}

void UpgradesMenuManager::SetBarX(float x) {
  barPlacex = x;
  SetLocalX(shieldBar, x);
}

// The marker stands where the bar will be when the boost's full speed ends: the last
// 3.78423 s of the bar are the wind-down and the grace after it.
void UpgradesMenuManager::Boost(float duration) {
  Show(PowerUpBar::Boost, duration, boostIcon, boostFillColor);
  SetLocalX(bar2, kBarEnd - kBoostWindDown * step);
  if (bar2) bar2->SetActive(true);
  boostDownFill = true;
}

void UpgradesMenuManager::CoinBomb(float duration) {
  Show(PowerUpBar::CoinBomb, duration, coinBombIcon, coinBombFillColor);
}

void UpgradesMenuManager::Magnet(float duration) {
  Show(PowerUpBar::Magnet, duration, magnetIcon, magnetFillColor);
}

// Every start shows its own power-up's whole time from the start of the bar: a bar carried on
// from an earlier power-up at the new speed would run off its track before the time is up.
void UpgradesMenuManager::Show(PowerUpBar powerUp, float duration, const std::string& icon, Color fill) {
  assert(duration > 0 && "UpgradesMenuManager: a power-up's bar needs a positive duration");
  if (duration <= 0) return;
  showing = powerUp;
  if (parentToHide) parentToHide->SetActive(true);
  if (shieldBar) shieldBar->SetActive(true);
  SetBarX(saveBarPlacex);
  step = kTravel / duration;
  downFill = true;
  boostDownFill = false;
  if (bar2) bar2->SetActive(false);
  if (Icon) Icon->picture = icon;
  if (Sprite* tint = shieldBar ? shieldBar->Get<Sprite>() : nullptr) tint->color = fill;
}

void UpgradesMenuManager::Update() {
  if (!downFill) return;
  SetBarX(barPlacex + step * GetTime().deltaTime);
  if (boostDownFill && barPlacex >= LocalX(bar2)) SetLocalX(bar2, barPlacex);
}

void UpgradesMenuManager::LateUpdate() {
  if (!track || !track->ActiveInHierarchy()) return;
  const Vec3 at = track->Position();
  for (SceneObject* part : {shieldBar, bar2}) {
    Sprite* sprite = part ? part->Get<Sprite>() : nullptr;
    if (sprite) sprite->maskCentre = {at.x, at.y};
  }
}

void UpgradesMenuManager::Reset() {
  SetBarX(saveBarPlacex);
  boostDownFill = false;
  downFill = false;
  showing = PowerUpBar::None;
  if (bar2) bar2->SetActive(false);
  if (parentToHide) parentToHide->SetActive(false);
}

void UpgradesMenuManager::ResetIfShowing(PowerUpBar powerUp) {
  if (showing == powerUp) Reset();
}

}  // namespace updraft
