#include "shops/fall_from_buy_upgrade_effect.hpp"

#include "shops/upgrades_shop_manager.hpp"

namespace updraft {

void FallFromBuyUpgradeEffect::Start() {
  if (!upgradesShopManager) upgradesShopManager = Find<UpgradesShopManager>();
}

void FallFromBuyUpgradeEffect::OnActivated() {
  if (!taken) return;
  taken = false;
  FallFromDieEffect::OnActivated();
}

void FallFromBuyUpgradeEffect::PutAway() {
  if (upgradesShopManager) upgradesShopManager->AddToParticlePool(*this);
  else Object().SetActive(false);
}

}  // namespace updraft
