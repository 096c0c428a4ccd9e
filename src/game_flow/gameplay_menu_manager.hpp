#pragma once

#include <array>

#include "game_flow/wallet.hpp"
#include "platform/core/scene.hpp"

namespace updraft {

class UpgradesShopManager;

class AdManager;
class Animator;
class GameManager;
class ScoreSystem;
class TextLabel;

// The wallet's labels and the death menu's buttons. The coins and gems themselves, and their
// rules, are the wallet's; the operations below forward to it and keep the labels up to date.
class GameplayMenuManager : public Behaviour, private Wallet::Listener {
 public:
  static constexpr float kHideLabelsDelay = 0.25f;
  static constexpr float kCoinIconPulseSeconds = 0.07f;

  Wallet wallet;
  // The wallet's balances under the names the game reads them by.
  int& totalCoinsText = wallet.banked;  // the banked balance every price test reads
  int& currentCoins = wallet.run;       // this run's coins
  int& gems = wallet.gems;
  TextLabel* coinsText = nullptr;
  TextLabel* gemsText = nullptr;
  UpgradesShopManager* upgradesShop = nullptr;  // its in-run menus show the coin totals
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

  void Awake() override;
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
  // An advert's gems: saved now, in the frame that restarts its timer; counted on screen later.
  void SaveAdvertGems(int n);
  void ShowAdvertGems();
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
  int BankedCoins() const { return wallet.Banked(); }

 private:
  void WalletChanged(Wallet::Change change) override;
  void ShowRunCoins();
  void ShowBankedCoins();
  void ShowGems();
  void ShowDeathMenuAmount(int n);
  void SetRunLabelsActive(bool active);
  void HideRunLabelsLater(bool gemsToo);
  Sequence HideRunLabels(bool gemsToo);
  Sequence PulseCoinIcon();
  Sequence GrantAdvertCoins(TextLabel* reward, SceneObject* button);
};

}  // namespace updraft
