#include "monetisation/purchaser.hpp"

#include <string>
#include <vector>

#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/core/math.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "shops/buy_something_pooling.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {

void Purchaser::Start() {
  if (!IsInitialized()) InitializePurchasing();
  gameplayMenuManager = Find<GameplayMenuManager>();
  upgradesShopManager = Find<UpgradesShopManager>();
  gm = Find<GameManager>();
  buySomethingPooling = Find<BuySomethingPooling>();
}

StoreService* Purchaser::Store() const {
  return GetServices().store;
}

void Purchaser::Log(std::string_view line) const {
  if (updraft::Log* log = GetServices().log) log->Info(line);
}

bool Purchaser::IsInitialized() const {
  const StoreService* store = Store();
  return store && store->IsInitialized();
}

void Purchaser::InitializePurchasing() {
  StoreService* store = Store();
  if (!store || IsInitialized()) return;
  const std::vector<std::string> products{std::string(kProductIDConsumable1), std::string(kProductIDConsumable2),
                                          std::string(kProductIDConsumable3), std::string(kProductIDConsumable4),
                                          std::string(kProductIDConsumable5), std::string(kProductIDConsumable6)};
  store->Initialize(*this, products);
}

void Purchaser::BuyFromCoinsPage(std::string_view productId) {
  if (cantPressBuy) return;
  BuyProductID(productId);
}

void Purchaser::Buy7500Coins() {
  if (cantPressBuy) return;
  buyCoinsFromOutOfCoins = false;
  BuyProductID(kProductIDConsumable1);
}

void Purchaser::Buy45000Coins() { BuyFromCoinsPage(kProductIDConsumable2); }
void Purchaser::Buy180000Coins() { BuyFromCoinsPage(kProductIDConsumable3); }
void Purchaser::Buy500000Coins() { BuyFromCoinsPage(kProductIDConsumable4); }
void Purchaser::Buy25Gems() { BuyFromCoinsPage(kProductIDConsumable5); }
void Purchaser::Buy300Gems() { BuyFromCoinsPage(kProductIDConsumable6); }

// No test of the coins shop's drag here: the out-of-coins menu has no list.
void Purchaser::Buy7500CoinsFromOurOfCoins() {
  buyCoinsFromOutOfCoins = true;
  BuyProductID(kProductIDConsumable1);
}

void Purchaser::BuyProductID(std::string_view productId) {
  if (!IsInitialized()) {
    Log("BuyProductID FAIL. Not initialized.");
    return;
  }
  const StoreProduct* product = Store()->FindProduct(productId);
  if (!product || !product->availableToPurchase) {
    Log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  Log("Purchasing product asychronously: '" + product->id + "'");
  Store()->InitiatePurchase(*product);
}

void Purchaser::OnStoreInitialized() {
  Log("OnInitialized: PASS");
}

void Purchaser::OnStoreInitializeFailed(StoreInitFailure reason) {
  Log("OnInitializeFailed InitializationFailureReason:" + std::string(StoreInitFailureName(reason)));
}

void Purchaser::OnProcessPurchase(const StoreProduct& product) {
  if (product.id == kProductIDConsumable1 && buyCoinsFromOutOfCoins) {
    Log("ProcessPurchase: PASS. Product: '" + product.id + "'");
    CountPurchase();
    GrantOutOfCoinsPack();
    return;
  }
  Log("ProcessPurchase: FAIL. Unrecognized product: '" + product.id + "'");
}

// A buyer sees no advert offers for a while: the advert policy reads these two.
void Purchaser::CountPurchase() {
  PrefStore& prefs = *GetServices().prefs;
  prefs.SetInt(keys::SSS, SaturatingAdd(prefs.GetInt(keys::SSS), 1));
  prefs.SetInt(keys::GamesBeforeLastSSS, 0);
}

// During a run: the balance grows without the run's coin label changing.
void Purchaser::GrantOutOfCoinsPack() {
  if (gameplayMenuManager) gameplayMenuManager->PlusCoinsInMidGame(kOutOfCoinsPack);
  if (buySomethingPooling) {
    buySomethingPooling->BuyEffectAt(coinPositions[4], false);
  } else {
    SoundEffects::Play("cash");
  }
  buyCoinsFromOutOfCoins = false;
  if (upgradesShopManager) upgradesShopManager->UpdateOutOfCoinsTotalCoins();
  if (gm) gm->buyFromOutOfCoins = true;
}

void Purchaser::OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) {
  Log("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
      "', PurchaseFailureReason: " + std::string(PurchaseFailureName(reason)));
  ShowFailedMenu();
}

void Purchaser::ShowFailedMenu() {
  StartSequence("ShowFailedMenu", ShowFailedMenu2());
}

Sequence Purchaser::ShowFailedMenu2() {
  if (failMenu) failMenu->SetActive(true);
  co_await Wait(kFailMenuSeconds);
  if (failMenu) failMenu->SetActive(false);
}

}  // namespace updraft
