#pragma once

#include <string_view>

#include "platform/core/object_pool.hpp"
#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;
class GameplayMenuManager;
class TextLabel;

// The upgrades shop: consumables and the four levelled upgrades. It also keeps the coin
// totals shown on the in-run menus and sells a shield on the out-of-shields menu.
class UpgradesShopManager : public Behaviour {
 public:
  static constexpr float kBurstGap = 0.12f;  // seconds between two bursts of one purchase
  static constexpr int kBursts = 5;

  GameManager* gm = nullptr;
  GameplayMenuManager* gameplayMenuManager = nullptr;
  // Prices of the consumables: scene values, read back from the labels as whole numbers.
  TextLabel* coinsToBuyShieldText = nullptr;
  TextLabel* coinsToBuyLifesText = nullptr;
  TextLabel* coinsToBuyHeadStartsText = nullptr;
  TextLabel* shieldsAmountText = nullptr;             // the page's shield count, "x" and the count
  TextLabel* headStartsAmountText = nullptr;          // the page's head-start count, "x" and the count
  TextLabel* shieldsAmountOutOfShieldText = nullptr;  // on the out-of-shields menu; "x0" when it opens
  TextLabel* outOfShieldsTitle = nullptr;             // says whether a shield is still wanted
  static constexpr std::string_view kNoShieldsTitle = "No shields";
  static constexpr std::string_view kShieldBoughtTitle = "Shield bought!";
  TextLabel* outOfShieldsTotalCoins = nullptr;        // banked and run coins together
  TextLabel* outOfCoinsTotalCoins = nullptr;          // banked and run coins together
  TextLabel* headstartTotalCoins = nullptr;           // the banked coins, on the head-start offer
  SceneObject* shieldImgPosition2 = nullptr;          // the shield icon on the out-of-shields menu
  int count1 = 0;                                     // bursts of the consumables so far
  // stand-in: replaced by the upgrades branch at merge
  Template spawnPercentFallings;    // the particle every shop burst throws
  SceneObject* theParent = nullptr;
  ObjectPool particlePool;
  SceneObject* instance = nullptr;  // the particle taken last
  void GrowParticlePool();

  void Start() override;

  // A shield bought during a run with the banked and the run coins together; the out-of-coins
  // menu opens when both are not enough.
  void BuyShieldFromOutOfShieldsMenu();
  void UpdateOutOfShieldsTotalCoinsAndResetTheShieldsText();
  // The out-of-shields menu's total alone, after coins were bought on the out-of-coins menu.
  void UpdateOutOfShieldsTotalCoins();
  void UpdateOutOfCoinsTotalCoins();
  void UpdateHeadStartTotalCoins();
  void StartShootShieldsFtomOutOfShields();

 private:
  int CoinsInRun() const;
  void GrantShield();
  Sequence ShootShieldsFtomOutOfShields();
};

}  // namespace updraft
