#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;
class GameplayMenuManager;
class TextLabel;

// The upgrades shop: consumables and the four levelled upgrades. It also keeps the coin
// totals shown on the in-run menus.
class UpgradesShopManager : public Behaviour {
 public:
  GameManager* gm = nullptr;
  GameplayMenuManager* gameplayMenuManager = nullptr;
  TextLabel* headStartsAmountText = nullptr;  // the page's head-start count, "x" and the count
  TextLabel* headstartTotalCoins = nullptr;   // the banked coins, on the head-start offer

  void Start() override;

  void UpdateHeadStartTotalCoins();
};

}  // namespace updraft
