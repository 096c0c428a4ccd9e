#pragma once

#include <string>
#include <string_view>

#include "platform/core/scene.hpp"
#include "platform/core/math.hpp"

namespace updraft {

class Animator;
class BuySomethingPooling;
class GameManager;
class GameplayMenuManager;
class TextLabel;
class UpgradesShopManager;

// The chest screen: a first press kicks the chest, a second opens it and draws one prize. Gems,
// head starts and shields never come twice in a row; coins may.
class Chest : public Behaviour {
 public:
  enum class state { s1 = 0, s2 = 1, s3 = 2 };
  enum class Kind { Coins, Gems, HeadStart, Shields };
  struct Draw {
    Kind kind = Kind::Coins;
    int amount = 0;
  };

  Animator* anim = nullptr;
  GameManager* gm = nullptr;
  bool pressed = false;
  state currentState = state::s1;
  int gemsPercent = 7;
  int headStartPercent = 13;
  int shieldsPercent = 30;
  int coinsPercent = 0;
  int randomPrize = 0;
  TextLabel* amountText = nullptr;
  SceneObject* coinImage = nullptr;
  SceneObject* gemImage = nullptr;
  SceneObject* boostImage = nullptr;
  SceneObject* shieldImage = nullptr;
  SceneObject* currentImage = nullptr;
  TextLabel* titleText = nullptr;
  int randomAmount = 0;
  int gem1Percent = 70, gem2Percent = 30;
  int coins100Percent = 20, coins150Percent = 50, coins200Percent = 30;
  int shields2Percent = 30, shields3Percent = 70;
  GameplayMenuManager* gameplayMenuManager = nullptr;
  BuySomethingPooling* buySomethingPooling = nullptr;
  int count1 = 0;
  UpgradesShopManager* upgradesShopManager = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnActivated() override;
  void OnDeactivated() override;
  bool OnAnimationEvent(std::string_view operation) override;

  void Reset();
  void Pressed();
  void WhatPrize();
  void ChangeToPrize(SceneObject* image, std::string_view title, int amount);
  void Finished();
  void PlayRevealSound();
  void DoCameraShake();

  // The draw for two rolls (each 0..100) after a prize of kind `previous`.
  Draw Decide(int kindRoll, int amountRoll, Kind previous) const;
  Kind Shown() const;

 private:
  void Grant(const Draw& draw);
  void SaveCount(std::string_view key, int& count, TextLabel* label, int added);
  void ShowTap(bool shown) const;
  Sequence Payout(int amount, bool gems);
  Sequence Stars(Color first, Color second);
  Sequence StarBurst(Color first, Color second);
  void ShowTapIfOpen() const;
};

}  // namespace updraft
