// The scene a watched gem advert opens: two gems burst out of it and the player taps to leave.
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "monetisation/ad_manager.hpp"
#include "monetisation/purchaser.hpp"
#include "shops/buy_something_pooling.hpp"

namespace updraft {
namespace {

constexpr float kSceneDelay = 0.1f;
constexpr float kBurstDelay = 0.5f;
constexpr float kCountDelay = 0.1f;
constexpr float kTapDelay = 4.5f;

}  // namespace

// The gems are saved in this frame, with the gem timer's new start, so a game closed during the
// scene neither loses them nor gives the advert again; the balance shows them with the burst.
void Purchaser::GemsAfterAd() {
  if (gameplayMenuManager) gameplayMenuManager->SaveAdvertGems(kGemsForAdvert);
  StartSequence("GemsAfterAd", GemsAfterAd2());
}

Sequence Purchaser::GemsAfterAd2() {
  co_await Wait(kSceneDelay);
  if (gm) {
    gm->BringPrizeMenuAfteGemAd();
    const AdManager* ads = gm->adManager;
    if (gm->chestAd && ads && ads->rewardedAdReady) gm->chestAd->SetActive(true);
  }
  co_await Wait(kBurstDelay);
  if (buySomethingPooling && gm) buySomethingPooling->BuyEffectAt(gm->gemAfterAdMenu, true);
  co_await Wait(kCountDelay);
  if (gameplayMenuManager) gameplayMenuManager->ShowAdvertGems();
  canSkip = true;
  co_await Wait(kTapDelay);
  if (gm && gm->tap && gm->gemAfterAdMenu && gm->gemAfterAdMenu->ActiveInHierarchy()) gm->tap->SetActive(true);
}

// A tap that cannot start the way back (another move under way) leaves the scene open to tap again.
void Purchaser::CloseGemsAfterAd() {
  if (!canSkip || !gm || gm->cantPress) return;
  canSkip = false;
  if (gm->tap) gm->tap->SetActive(false);
  gm->ClosePrizeMenuAfteGemAd();
}

}  // namespace updraft
