#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/store/store_service.hpp"

namespace updraft {

class GameManager;
class GameplayMenuManager;
class BuySomethingPooling;
class UpgradesShopManager;

// Sells the consumable packs through the platform's purchase service and grants them when the
// service reports a purchase. The products are registered once per launch. A grant and the
// ledger row of its transaction are saved in one commit, and only then is the purchase confirmed
// to the store, so a crash between the two brings the purchase again instead of losing it, and
// a purchase that comes again is confirmed without a second grant.
class Purchaser : public Behaviour, public StoreListener {
 public:
  static constexpr std::string_view kProductIDConsumable1 = "buy7500coins";
  static constexpr std::string_view kProductIDConsumable2 = "buy45000coins";
  static constexpr std::string_view kProductIDConsumable3 = "buy180000coins";
  static constexpr std::string_view kProductIDConsumable4 = "buy500000coins";
  static constexpr std::string_view kProductIDConsumable5 = "buy25gems";
  static constexpr std::string_view kProductIDConsumable6 = "buy300gems";
  static constexpr int kOutOfCoinsPack = 7500;
  static constexpr float kFailMenuSeconds = 2.0f;
  // What the ledger keeps of a transaction id, at most: a longer one is kept as a digest.
  static constexpr std::size_t kMaxTransactionId = 64;
  struct Pack;  // a product and what it grants

  GameplayMenuManager* gameplayMenuManager = nullptr;
  SceneObject* failMenu = nullptr;
  bool buyCoinsFromOutOfCoins = false;  // the pending 7500 coins were bought on the out-of-coins menu
  UpgradesShopManager* upgradesShopManager = nullptr;
  GameManager* gm = nullptr;
  std::array<SceneObject*, 5> coinPositions{};  // element 4 is on the out-of-coins menu
  BuySomethingPooling* buySomethingPooling = nullptr;
  bool cantPressBuy = false;
  std::array<SceneObject*, 3> gemsPositions{};  // elements 1 and 2 are the gem packs
  SceneObject* pendingNote = nullptr;  // "waiting for approval", shown when a purchase is deferred
  bool canSkip = false;  // the gem reward scene has paid and may be left
  static constexpr int kGemsForAdvert = 2;

  void Start() override;
  void Update() override;

  void InitializePurchasing();
  bool IsInitialized() const;
  // The coins page's pack buttons; each does nothing while the page's list is being dragged.
  void Buy7500Coins();
  void Buy45000Coins();
  void Buy180000Coins();
  void Buy500000Coins();
  void Buy25Gems();
  void Buy300Gems();
  void Buy7500CoinsFromOurOfCoins();
  void BuyProductID(std::string_view productId);
  void RestorePurchases();
  void ShowFailedMenu();
  // After a gem advert: the reward scene, its burst and the two gems (purchaser_gem_reward.cpp).
  void GemsAfterAd();
  void CloseGemsAfterAd();
  // Transactions granted whose confirmation waits for the profile's commit.
  std::size_t AwaitingConfirmation() const { return awaiting.size(); }

  // --- the service's reports, on the main thread -------------------------------------------------
  void OnStoreInitialized() override;
  void OnStoreInitializeFailed(StoreInitFailure reason) override;
  void OnProcessPurchase(const StoreProduct& product, std::string_view transactionId) override;
  void OnPurchaseDeferred(const StoreProduct& product) override;
  void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) override;

  // The ledger's form of a store's transaction id: itself when it is 1 to kMaxTransactionId
  // printable characters, otherwise a digest of it that no plain id can equal; empty for empty.
  static std::string LedgerId(std::string_view transactionId);

 private:
  struct Awaiting {
    std::string transactionId;  // as the store knows it
    std::string ledgerId;
  };

  StoreService* Store() const;
  void Log(std::string_view line) const;
  void Warn(std::string_view line) const;
  void BuyFromCoinsPage(std::string_view productId);
  static const Pack* FindPack(std::string_view productId);
  void Grant(const Pack& pack);
  void CountPurchase();
  void GrantCoins(int amount, SceneObject* at);
  void GrantGems(int amount, SceneObject* at);
  void GrantOutOfCoinsPack();
  void Burst(SceneObject* at, bool gem);
  void ConfirmWhenSaved(std::string_view transactionId, std::string ledgerId);
  Sequence ShowFailedMenu2();
  Sequence ShowPendingNote();
  Sequence GemsAfterAd2();

  std::vector<Awaiting> awaiting;
};

}  // namespace updraft
