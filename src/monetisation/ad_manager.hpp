#pragma once

#include <string_view>

#include "platform/ads/ad_service.hpp"
#include "platform/core/scene.hpp"

namespace updraft {

class AdTimerManager;
class BuySomethingPooling;
class Button;
class GameManager;
class GameplayMenuManager;
class GemTimerManager;
class Purchaser;

// The only class that talks to the advertising service: it keeps the readiness flags the menus
// read, starts an advert with a flag saying what it is for, and grants the matching reward when
// the service reports the end of it.
class AdManager : public Behaviour, public AdListener {
 public:
  GameManager* gm = nullptr;
  bool rewardedAdReady = false;
  bool picAdReady = false;
  bool adForRevive = false;
  GameplayMenuManager* gameplayMenuManager = nullptr;
  AdTimerManager* adTimerManager = nullptr;
  SceneObject* getCoinIcon = nullptr;
  std::string_view videoAd = "video";
  std::string_view rewardedVideoAd = "rewardedVideo";
  bool coins50 = false;
  bool watchedVid = false;  // an advert was started since launch; never cleared
  bool watchWheelAd = false;
  bool gemAd = false;
  Purchaser* purchaser = nullptr;
  Button* storeAdBtn = nullptr;
  SceneObject* storeAdLocked = nullptr;
  GemTimerManager* gemTimerManager = nullptr;
  bool chestAd = false;
  bool toyAd = false;  // the running rewarded advert buys a play of the toy machine
  BuySomethingPooling* buySomethingPooling = nullptr;
  // The advertising network's identifier of this game (a setting of the scene).
  std::string_view gameId;

  void Start() override;

  void ShowRewardedAd();
  void ShowAd();
  void ShowWheelAd();
  void ShowGemAd();
  void ShowChestAd();
  void ShowToyAd();
  // The coins page's advert button shows a lock, and neither moves nor sounds, while no rewarded
  // advert can be shown.
  void SetStoreAdLocked(bool locked);
  // The coins page's advert button: the main menu's offer of gems or the chest, or nothing.
  void ShowAdFromCoinsShop();

  // --- the service's reports, on the main thread -------------------------------------------------
  void OnAdReady(std::string_view placement) override;
  void OnAdError(std::string_view message) override;
  void OnAdStarted(std::string_view placement) override;
  void OnAdFinished(std::string_view placement, AdResult result) override;

 private:
  void Show(std::string_view placement);
  void ShowMainMenuOffer(bool AdManager::*purpose);
  bool ServiceReady(std::string_view placement) const;
  void RewardedAdFinished(AdResult result);
  void ShowRewardOffers(bool advertReady);
  void GrantWheelSpin();
  Sequence BringChestDelay();
  void GrantRewardedAd();
  void ImageAdFinished();
  void Count(std::string_view key);
};

}  // namespace updraft
