#include "shops/upgrades_shop_manager.hpp"

#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/label_number.hpp"
#include "game_flow/profile_keys.hpp"
#include "game_flow/profile_ranges.hpp"
#include "platform/services/pref_store.hpp"
#include "player/camera_shake.hpp"
#include "audio_ui/number_text.hpp"

namespace updraft {

void UpgradesShopManager::Start() {
  gm = Find<GameManager>();
  gameplayMenuManager = Find<GameplayMenuManager>();
  if (gm) {
    SetNumberText(shieldsAmountText, "x", gm->shields);
    SetNumberText(headStartsAmountText, "x", gm->headStarts);
  }
  SetPlainText(shieldsAmountOutOfShieldText, "x0");
}

// stand-in: replaced by the upgrades branch at merge
void UpgradesShopManager::GrowParticlePool() {
  if (!particlePool.Holder()) particlePool = ObjectPool(GetScene(), spawnPercentFallings, theParent);
  particlePool.Grow();
}

// What the in-run menus offer to spend: the banked coins and this run's coins together.
int UpgradesShopManager::CoinsInRun() const {
  if (!gameplayMenuManager) return 0;
  return gameplayMenuManager->wallet.BankedAndRun();
}

// The banked coins go first; only what they leave short comes out of the run's coins. The coins
// and the shield are saved together.
void UpgradesShopManager::BuyShieldFromOutOfShieldsMenu() {
  if (!gm || !gameplayMenuManager) return;
  const int price = ParseLabelNumber(coinsToBuyShieldText);
  if (!gameplayMenuManager->wallet.Spend(price, Wallet::From::BankedThenRun, [this] { GrantShield(); }))
    gm->OpenOutOfCoinsMenuFromOutOfShieldsMenu();
}

void UpgradesShopManager::GrantShield() {
  SoundEffects::Play("cash");
  UpdateOutOfShieldsTotalCoins();
  gm->shields = SaturatingAdd(gm->shields, 1);
  GetServices().prefs->SetInt(keys::Shields, gm->shields);
  SetNumberText(shieldsAmountOutOfShieldText, "x", gm->shields);
  SetNumberText(shieldsAmountText, "x", gm->shields);
  SetPlainText(outOfShieldsTitle, kShieldBoughtTitle);
  StartShootShieldsFtomOutOfShields();
}

void UpgradesShopManager::UpdateOutOfShieldsTotalCoinsAndResetTheShieldsText() {
  UpdateOutOfShieldsTotalCoins();
  SetPlainText(shieldsAmountOutOfShieldText, "x0");
  SetPlainText(outOfShieldsTitle, kNoShieldsTitle);
}

void UpgradesShopManager::UpdateOutOfShieldsTotalCoins() {
  SetNumberText(outOfShieldsTotalCoins, CoinsInRun());
}

void UpgradesShopManager::UpdateOutOfCoinsTotalCoins() {
  SetNumberText(outOfCoinsTotalCoins, CoinsInRun());
}

// The offer shows the banked coins alone: a head start is bought with those only.
void UpgradesShopManager::UpdateHeadStartTotalCoins() {
  if (!gameplayMenuManager) return;
  SetNumberText(headstartTotalCoins, gameplayMenuManager->totalCoinsText);
}

void UpgradesShopManager::StartShootShieldsFtomOutOfShields() {
  StartSequence(ShootShieldsFtomOutOfShields());
}

// One burst of the purchase, then the next, five in all; the chain stops once the menu it
// bursts from has closed. The consumables share the counter: whichever chain brings it to
// five ends there.
Sequence UpgradesShopManager::ShootShieldsFtomOutOfShields() {
  co_await Wait(kBurstGap);
  if (!gm || !gm->OutOfShieldsMenu || !gm->OutOfShieldsMenu->ActiveInHierarchy()) {
    count1 = 0;
    co_return;
  }
  ++count1;
  if (gm->shake) gm->shake->Shake(0.03f, 0.15f);
  SoundEffects::Play("coin");
  if (count1 >= kBursts) {
    count1 = 0;
    co_return;
  }
  StartShootShieldsFtomOutOfShields();
}

}  // namespace updraft
