#pragma once

#include <array>

#include "platform/core/scene.hpp"

namespace updraft {

class UpgradesShopManager;

class AdManager;
class Animator;
class GameManager;
class ScoreSystem;
class TextLabel;

// The wallet: banked and run coins, gems, their labels and the death menu's buttons. Coins picked
// up in a run are banked only when the character dies; a revive takes them out of the bank again
// so that the run goes on holding them and the next death banks them once. Nothing else writes
// "Coins" or "Gems".
class GameplayMenuManager : public Behaviour {
 public:
  static constexpr float kHideLabelsDelay = 0.25f;
  static constexpr float kCoinIconPulseSeconds = 0.07f;

  int totalCoinsText = 0;  // the banked balance every price test reads; moves with `totalCoins`
  int currentCoins = 0;    // this run's coins
  int gems = 0;
  TextLabel* coinsText = nullptr;
  TextLabel* gemsText = nullptr;
  UpgradesShopManager* upgradesShop = nullptr;  // its in-run menus show the coin totals
  bool runCoinsBanked = false;  // the run ended and "Coins" holds its coins
  bool bankedInFields = false;  // and the balance fields hold them too (the death menu opened)
  SceneObject* coinIcon = nullptr;
  TextLabel* coinsText3 = nullptr;
  SceneObject* coinsText2 = nullptr;
  std::array<SceneObject*, 9> posxs{};
  TextLabel* coinsToBuyRevive = nullptr;
  TextLabel* coinsGetForAd = nullptr;
  TextLabel* coinsGetForAd50 = nullptr;
  TextLabel* coinsGetForPicAd = nullptr;
  TextLabel* coinsToGetText = nullptr;
  TextLabel* totalLifesToUse = nullptr;
  bool cantPress = false;
  bool cantPress2 = false;
  bool changeScorePositionBackOnce = false;
  Animator* anim = nullptr;
  ScoreSystem* scoreSystem = nullptr;
  GameManager* gm = nullptr;
  AdManager* adManager = nullptr;

  void Start() override;
  void Update() override;

  // --- wallet ----------------------------------------------------------------------------------
  void SaveCoins();
  void TakeBackCoins();
  void MinusCoins(int n);
  void MinusCoinsInMidGame(int n);
  void MinusCurrentCoinsInMidGame(int n);
  void PlusCoins(int n);
  void PlusCoinsInMidGame(int n);
  void PlusGems(int n);
  void MinusGems(int n);
  void ResetCoins();
  void addCoin();
  void SaveWheelCoins(int n);
  void WheelGiveCoinsAndHideGameplayMenu(int n);

  // --- death menu and labels -------------------------------------------------------------------
  void ChangeDeadMenuDetails();
  void ChangeDeadMenuDetails2();
  void SePtCoinsTextXPlaceDeadMenu(int n);
  void BringBackMenuDetails();
  void ScaleTheCoinIcon();
  void MoveToCenter();
  // The coin label shows the banked balance (in the menus).
  void ShowBalance();

  // --- death-menu buttons ----------------------------------------------------------------------
  void Restart();
  void Menu();
  void BuyRevive();
  void UseRevive();
  void AdRevive();
  void AdMoney();
  void AdGems();
  void PicAdMoney();

  // --- advert follow-ups (started by the ad manager) -------------------------------------------
  void AfterRewardedAd();
  void AfterRewardedAd3();
  void AfterPicAd();

  // The death-menu amount holder's slot for a number: 8 for one digit down to 0 for nine or more.
  static int CoinsPlaceIndex(int n);
  int BankedCoins() const { return totalCoins; }

 private:
  void BankLateCoin();
  void SetBalance(int value);
  void SaveBalance(int value);
  void ShowRunCoins();
  void ShowBankedCoins();
  void ShowGems();
  void ShowDeathMenuAmount(int n);
  void SetRunLabelsActive(bool active);
  void HideRunLabelsLater(bool gemsToo);
  Sequence HideRunLabels(bool gemsToo);
  Sequence PulseCoinIcon();
  Sequence GrantAdvertCoins(TextLabel* reward, SceneObject* button);

  int totalCoins = 0;
};

}  // namespace updraft
