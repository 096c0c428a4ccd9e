#pragma once

#include <array>
#include <string_view>

#include "platform/core/scene.hpp"
#include "platform/store/store_service.hpp"

namespace updraft {

class GameManager;
class GameplayMenuManager;
class BuySomethingPooling;
class UpgradesShopManager;

// Sells the consumable packs through the platform's purchase service and grants them when the
// service reports a purchase. The products are registered once per launch. So far the one pack
// sold is the 7500 coins of the out-of-coins menu, which tops up the balance during a run.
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

  GameplayMenuManager* gameplayMenuManager = nullptr;
  SceneObject* failMenu = nullptr;
  bool buyCoinsFromOutOfCoins = false;  // the pending 7500 coins were bought on the out-of-coins menu
  UpgradesShopManager* upgradesShopManager = nullptr;
  GameManager* gm = nullptr;
  std::array<SceneObject*, 5> coinPositions{};  // element 4 is on the out-of-coins menu
  BuySomethingPooling* buySomethingPooling = nullptr;
  bool cantPressBuy = false;
  std::array<SceneObject*, 3> gemsPositions{};  // the gem packs' bursts: elements 1 and 2

  void Start() override;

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
  void ShowFailedMenu();

  // --- the service's reports, on the main thread -------------------------------------------------
  void OnStoreInitialized() override;
  void OnStoreInitializeFailed(StoreInitFailure reason) override;
  void OnProcessPurchase(const StoreProduct& product) override;
  void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) override;

 private:
  StoreService* Store() const;
  void Log(std::string_view line) const;
  void BuyFromCoinsPage(std::string_view productId);
  void CountPurchase();
  void GrantOutOfCoinsPack();
  Sequence ShowFailedMenu2();
};

}  // namespace updraft
