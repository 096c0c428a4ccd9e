#include "monetisation/ad_manager.hpp"

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "monetisation/ad_timer_manager.hpp"
#include "monetisation/purchaser.hpp"
#include "platform/core/math.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "rewards/gem_timer_manager.hpp"
#include "rewards/toy_timer_manager.hpp"
#include "rewards/wheel_timer_manager.hpp"
#include "shops/buy_something_pooling.hpp"

namespace updraft {

void AdManager::Start() {
  gm = Find<GameManager>();
  gameplayMenuManager = Find<GameplayMenuManager>();
  adTimerManager = Find<AdTimerManager>();
  buySomethingPooling = Find<BuySomethingPooling>();
  purchaser = Find<Purchaser>();
  gemTimerManager = Find<GemTimerManager>();
  AdService* ads = GetServices().ads;
  if (!ads) {
    if (Log* log = GetServices().log) log->Warning("adverts: no advertising service; playing without adverts");
    return;
  }
  ads->AddListener(*this);
  ads->Initialize(gameId);
}

// --- showing -------------------------------------------------------------------------------------

void AdManager::Show(std::string_view placement) {
  if (AdService* ads = GetServices().ads) ads->Show(placement);
}

bool AdManager::ServiceReady(std::string_view placement) const {
  const AdService* ads = GetServices().ads;
  return ads && ads->IsReady(placement);
}

void AdManager::ShowRewardedAd() {
  gemAd = watchWheelAd = chestAd = toyAd = false;
  watchedVid = true;
  Show(rewardedVideoAd);
}

void AdManager::ShowAd() {
  watchedVid = true;
  Show(videoAd);
}

void AdManager::ShowWheelAd() {
  adForRevive = gemAd = chestAd = toyAd = false;
  watchWheelAd = true;
  Show(rewardedVideoAd);
}

void AdManager::ShowGemAd() { ShowMainMenuOffer(&AdManager::gemAd); }
void AdManager::ShowChestAd() { ShowMainMenuOffer(&AdManager::chestAd); }
void AdManager::ShowToyAd() { ShowMainMenuOffer(&AdManager::toyAd); }

// The main menu stays put while the advert shows.
void AdManager::ShowMainMenuOffer(bool AdManager::*purpose) {
  if (!gm || gm->cantPress) return;
  watchWheelAd = adForRevive = gemAd = chestAd = toyAd = false;
  this->*purpose = true;
  gm->cantPress = true;
  Show(rewardedVideoAd);
}

// The coins page's advert offers what the main menu offers: the free gems while they are due,
// otherwise the chest; nothing while that offer is not shown.
void AdManager::ShowAdFromCoinsShop() {
  if (!gm) return;
  const bool gemsDue = gm->upgradeGemImg && gm->upgradeGemImg->ActiveSelf();
  SceneObject* offer = gemsDue ? gm->gemAd : gm->chestAd;
  if (!offer || !offer->ActiveSelf()) return;
  watchWheelAd = adForRevive = toyAd = false;
  gemAd = gemsDue;
  chestAd = !gemsDue;
  Show(rewardedVideoAd);
}

// --- the service's reports -----------------------------------------------------------------------

void AdManager::OnAdReady(std::string_view placement) {
  if (placement == rewardedVideoAd) {
    rewardedAdReady = true;
    ShowRewardOffers(true);
    SetStoreAdLocked(false);
    return;
  }
  if (placement == videoAd) picAdReady = true;
}

void AdManager::OnAdError(std::string_view) {}

void AdManager::OnAdStarted(std::string_view) {}

void AdManager::OnAdFinished(std::string_view placement, AdResult result) {
  if (placement == rewardedVideoAd) {
    RewardedAdFinished(result);
    return;
  }
  if (placement == videoAd) ImageAdFinished();
}

// The main menu's offers of a reward for an advert: the wheel's extra spin while the free one
// waits and none was taken this cycle, and the free gems or, while they wait, the chest.
void AdManager::ShowRewardOffers(bool advertReady) {
  if (!gm) return;
  const bool spinOffered = !gm->wheelReady && GetServices().prefs->GetInt(keys::WatchedAdAfterWheel) <= 0;
  if (spinOffered) {
    if (gm->wheelAd) gm->wheelAd->SetActive(advertReady);
    if (WheelTimerManager* timer = gm->wheelTimerManager) {
      if (advertReady) {
        timer->AdWheelVisible();
      } else {
        timer->AdWheelNotVisible();
      }
    }
  }
  const bool gemsDue = gemTimerManager && gemTimerManager->gemReady;
  if (gm->gemAd) gm->gemAd->SetActive(advertReady && gemsDue);
  if (gm->chestAd) gm->chestAd->SetActive(advertReady && !gemsDue);
  if (gm->toyTimerManager) gm->toyTimerManager->ShowAdvertOffer(advertReady);
}

// The chest opens a moment after the advert has gone.
Sequence AdManager::BringChestDelay() {
  co_await Wait(0.1f);
  if (gm) gm->BringChest();
}

// One extra spin a cycle: the badge goes once it is used.
void AdManager::GrantWheelSpin() {
  if (!gm) return;
  gm->BringWheelAfterAd();
  PrefStore& prefs = *GetServices().prefs;
  const int watched = prefs.GetInt(keys::WatchedAdAfterWheel) + 1;
  prefs.SetInt(keys::WatchedAdAfterWheel, watched);
  if (watched <= 0) return;
  if (gm->wheelAd) gm->wheelAd->SetActive(false);
  if (gm->wheelTimerManager) gm->wheelTimerManager->AdWheelNotVisible();
}

void AdManager::SetStoreAdLocked(bool locked) {
  if (storeAdLocked) storeAdLocked->SetActive(locked);
  if (!storeAdBtn) return;
  storeAdBtn->dontPlayAnim = locked;
  storeAdBtn->dontPlaySOund = locked;
}

void AdManager::RewardedAdFinished(AdResult result) {
  // Whatever the result, the menus work again.
  if (gm) gm->cantPress = false;
  if (!ServiceReady(rewardedVideoAd)) {
    rewardedAdReady = false;
    ShowRewardOffers(false);
    SetStoreAdLocked(true);
  }
  // A skipped or failed advert grants nothing.
  if (result != AdResult::Finished) return;
  if (Log* log = GetServices().log) log->Info("FINISHED");
  GrantRewardedAd();
  Count(keys::RewardedAdsSeen);
}

// The first purpose flag that is set decides the reward; with none set it was a coin offer of
// the death menu.
void AdManager::GrantRewardedAd() {
  if (adForRevive) {
    if (gm) gm->Revive();
    return;
  }
  if (gemAd) {
    if (gemTimerManager) gemTimerManager->GrabGem();
    if (purchaser) purchaser->GemsAfterAd();
    return;
  }
  if (chestAd) {
    StartSequence("BringChestDelay", BringChestDelay());
    return;
  }
  if (watchWheelAd) {
    GrantWheelSpin();
    return;
  }
  if (toyAd) {
    if (gm) gm->BringToyMachineAfterAd();
    return;
  }
  if (!gameplayMenuManager) return;
  if (coins50) {
    gameplayMenuManager->AfterRewardedAd3();
  } else {
    gameplayMenuManager->AfterRewardedAd();
  }
  if (buySomethingPooling) buySomethingPooling->BuyEffectAt(getCoinIcon, false);
}

// An image advert pays its coins whether it was watched or closed.
void AdManager::ImageAdFinished() {
  if (!ServiceReady(videoAd)) picAdReady = false;
  if (Log* log = GetServices().log) log->Info("RegularAdFinished");
  if (gameplayMenuManager) gameplayMenuManager->AfterPicAd();
  Count(keys::ImageAdsSeen);
}

void AdManager::Count(std::string_view key) {
  PrefStore& prefs = *GetServices().prefs;
  prefs.SetInt(key, SaturatingAdd(prefs.GetInt(key), 1));
}

}  // namespace updraft
