#include "game_flow/gameplay_menu_manager.hpp"

#include "shops/upgrades_shop_manager.hpp"

#include "game_flow/game_manager.hpp"
#include "game_flow/label_number.hpp"
#include "game_flow/profile_ranges.hpp"
#include "game_flow/profile_keys.hpp"
#include "monetisation/ad_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/pref_store.hpp"
#include "scoring/number_text.hpp"
#include "scoring/score_system.hpp"

namespace updraft {

void GameplayMenuManager::Start() {
  const PrefStore& prefs = *GetServices().prefs;
  currentCoins = prefs.GetInt(keys::Coins);
  ShowRunCoins();
  if (!anim) anim = Object().Get<Animator>();
  scoreSystem = Find<ScoreSystem>();
  totalCoins = totalCoinsText = currentCoins;
  gm = Find<GameManager>();
  adManager = Find<AdManager>();
  if (gm) SetNumberText(totalLifesToUse, gm->lifes);
  gems = prefs.GetInt(keys::Gems);
  ShowGems();
}

void GameplayMenuManager::Update() {
  if (GameManager::developmentKeys && GetInput().KeyHeld(Key::H)) addCoin();
}

// --- wallet --------------------------------------------------------------------------------------

void GameplayMenuManager::SetBalance(int value) {
  totalCoins = totalCoinsText = value;
}

void GameplayMenuManager::SaveBalance(int value) {
  SetBalance(value);
  GetServices().prefs->SetInt(keys::Coins, value);
}

void GameplayMenuManager::ShowRunCoins() {
  SetNumberText(coinsText, currentCoins);
}
void GameplayMenuManager::ShowBankedCoins() {
  SetNumberText(coinsText, totalCoinsText);
}
void GameplayMenuManager::ShowGems() {
  SetNumberText(gemsText, "<sprite=0>", gems);
}

// The death banks the run: the profile holds the run's coins while the fields catch up when the
// death menu opens.
void GameplayMenuManager::SaveCoins() {
  GetServices().prefs->SetInt(keys::Coins, AddToBalance(totalCoins, currentCoins));
  runCoinsBanked = true;
}

void GameplayMenuManager::TakeBackCoins() {
  SaveBalance(AddToBalance(totalCoins, -currentCoins));
  runCoinsBanked = bankedInFields = false;
}

void GameplayMenuManager::MinusCoins(int n) {
  SaveBalance(AddToBalance(totalCoins, -n));
  ShowBankedCoins();
}

void GameplayMenuManager::MinusCoinsInMidGame(int n) {
  SaveBalance(AddToBalance(totalCoins, -n));
}

void GameplayMenuManager::MinusCurrentCoinsInMidGame(int n) {
  currentCoins = AddToBalance(currentCoins, -n);
  ShowRunCoins();
}

void GameplayMenuManager::PlusCoins(int n) {
  SaveBalance(AddToBalance(totalCoins, n));
  ShowBankedCoins();
}

void GameplayMenuManager::PlusCoinsInMidGame(int n) {
  SaveBalance(AddToBalance(totalCoins, n));
}

void GameplayMenuManager::PlusGems(int n) {
  gems = AddToBalance(gems, n);
  GetServices().prefs->SetInt(keys::Gems, gems);
  ShowGems();
}

void GameplayMenuManager::MinusGems(int n) {
  PlusGems(-n);
}

void GameplayMenuManager::ResetCoins() {
  currentCoins = 0;
  runCoinsBanked = bankedInFields = false;
  ShowRunCoins();
}

// A run can open the out-of-shields and out-of-coins menus, which show what can be spent.
void GameplayMenuManager::addCoin() {
  currentCoins = AddToBalance(currentCoins, 1);
  ShowRunCoins();
  BankLateCoin();
  if (!upgradesShop && gm) upgradesShop = gm->upgradesShop2;
  if (!upgradesShop) return;
  upgradesShop->UpdateOutOfShieldsTotalCoins();
  upgradesShop->UpdateOutOfCoinsTotalCoins();
}

void GameplayMenuManager::SaveWheelCoins(int n) {
  GetServices().prefs->SetInt(keys::Coins, AddToBalance(totalCoins, n));
}

void GameplayMenuManager::WheelGiveCoinsAndHideGameplayMenu(int n) {
  cantPress = cantPress2 = false;
  SetBalance(AddToBalance(totalCoins, n));
  ShowDeathMenuAmount(n);
  HideRunLabelsLater(true);
}

// --- death menu and labels -----------------------------------------------------------------------

void GameplayMenuManager::ChangeDeadMenuDetails() {
  cantPress = cantPress2 = false;
  // The profile already holds the run's coins (SaveCoins at the death); the fields catch up.
  SetBalance(AddToBalance(totalCoins, currentCoins));
  bankedInFields = true;
  ShowDeathMenuAmount(currentCoins);
  HideRunLabelsLater(false);
}

// A coin still flying when the run ended arrives after its coins were banked: it is banked too,
// or quitting on the death menu (or the next restart) would lose it.
void GameplayMenuManager::BankLateCoin() {
  if (!runCoinsBanked) return;
  PrefStore& prefs = *GetServices().prefs;
  prefs.SetInt(keys::Coins, AddToBalance(prefs.GetInt(keys::Coins), 1));
  if (!bankedInFields) return;
  SetBalance(AddToBalance(totalCoins, 1));
  ShowDeathMenuAmount(currentCoins);
}

void GameplayMenuManager::ChangeDeadMenuDetails2() {
  cantPress = cantPress2 = false;
  SetBalance(AddToBalance(totalCoins, currentCoins));
  bankedInFields = true;
  ShowDeathMenuAmount(currentCoins);
  StopSequence("HideRunLabels");
  SetRunLabelsActive(false);
}

void GameplayMenuManager::ShowDeathMenuAmount(int n) {
  SePtCoinsTextXPlaceDeadMenu(n);
  SetNumberText(coinsText3, n);
}

int GameplayMenuManager::CoinsPlaceIndex(int n) {
  int digits = 1;
  for (long long rest = n < 0 ? -static_cast<long long>(n) : n; rest >= 10; rest /= 10) ++digits;
  return digits >= 9 ? 0 : 9 - digits;
}

void GameplayMenuManager::SePtCoinsTextXPlaceDeadMenu(int n) {
  SceneObject* place = posxs[static_cast<std::size_t>(CoinsPlaceIndex(n))];
  if (!coinsText2 || !place) return;
  const Vec3 at = coinsText2->Position();
  coinsText2->SetPosition({place->Position().x, at.y, at.z});
}

void GameplayMenuManager::SetRunLabelsActive(bool active) {
  if (coinsText) coinsText->Object().SetActive(active);
  if (!scoreSystem) return;
  for (TextLabel* label : {scoreSystem->scoreText, scoreSystem->newHighScoreText, scoreSystem->scoreMultiplierText})
    if (label) label->Object().SetActive(active);
}

void GameplayMenuManager::HideRunLabelsLater(bool gemsToo) {
  StopSequence("HideRunLabels");
  StartSequence("HideRunLabels", HideRunLabels(gemsToo));
}

Sequence GameplayMenuManager::HideRunLabels(bool gemsToo) {
  co_await Wait(kHideLabelsDelay);
  SetRunLabelsActive(false);
  if (gemsToo && gemsText) gemsText->Object().SetActive(false);
}

void GameplayMenuManager::BringBackMenuDetails() {
  StopSequence("HideRunLabels");
  SetRunLabelsActive(true);
  const bool hasBest = GetServices().prefs->GetInt(keys::HighScore) > 0;
  if (!changeScorePositionBackOnce && !hasBest) return;
  if (scoreSystem && scoreSystem->scoreMultiplier <= 8) scoreSystem->PlaceScoreLabel(scoreSystem->scorePlaceHolder);
  changeScorePositionBackOnce = true;
}

void GameplayMenuManager::ScaleTheCoinIcon() {
  StopSequence("PulseCoinIcon");
  StartSequence("PulseCoinIcon", PulseCoinIcon());
}

Sequence GameplayMenuManager::PulseCoinIcon() {
  if (!coinIcon) co_return;
  coinIcon->SetLocalScale({1, 1.2f, 1});
  co_await Wait(kCoinIconPulseSeconds);
  coinIcon->SetLocalScale({1, 1, 1});
}

void GameplayMenuManager::MoveToCenter() {
  if (anim) anim->Play("detailsToCenterAnim");
}

void GameplayMenuManager::ShowBalance() {
  ShowBankedCoins();
}

// --- death-menu buttons: each locks itself so that one tap is one action --------------------------

void GameplayMenuManager::Restart() {
  if (cantPress) return;
  cantPress = cantPress2 = true;
  if (gm) gm->Restart();
}

void GameplayMenuManager::Menu() {
  if (cantPress) return;
  cantPress = cantPress2 = true;
  if (gm) gm->Menu();
}

// The price comes out of the coins banked before this run first, and out of the run's coins only
// for the rest. `totalCoinsText` already includes the run's coins here (the death menu is open).
// A revive locks the restart and menu buttons too: until the revive has hidden the death menu,
// a tap on them would spend the life or the coins and still end the run.
void GameplayMenuManager::BuyRevive() {
  if (cantPress2) return;
  cantPress = cantPress2 = true;
  if (gm) gm->PlaySfx("cash");
  const int price = ParseLabelNumber(coinsToBuyRevive);
  const int bankedBefore = totalCoinsText - currentCoins;
  if (bankedBefore < price) {
    MinusCurrentCoinsInMidGame(price - bankedBefore);
    MinusCoinsInMidGame(totalCoinsText - currentCoins);
  } else {
    MinusCoinsInMidGame(price);
  }
  if (gm) gm->Revive();
}

void GameplayMenuManager::UseRevive() {
  if (cantPress2 || !gm) return;
  cantPress = cantPress2 = true;
  --gm->lifes;
  GetServices().prefs->SetInt(keys::Lifes, gm->lifes);
  SetNumberText(totalLifesToUse, gm->lifes);
  gm->Revive();
}

void GameplayMenuManager::AdRevive() {
  if (cantPress2 || !adManager) return;
  cantPress2 = true;
  adManager->adForRevive = true;
  adManager->ShowRewardedAd();
}

void GameplayMenuManager::AdMoney() {
  if (cantPress2 || !adManager) return;
  cantPress2 = true;
  adManager->adForRevive = false;
  adManager->ShowRewardedAd();
}

void GameplayMenuManager::AdGems() {
  AdMoney();
}

void GameplayMenuManager::PicAdMoney() {
  if (cantPress2 || !adManager) return;
  cantPress2 = true;
  adManager->ShowAd();
}

// --- advert follow-ups ---------------------------------------------------------------------------

void GameplayMenuManager::AfterRewardedAd() {
  StartSequence("AfterRewardedAd", GrantAdvertCoins(coinsGetForAd, gm ? gm->adForMoneyBtn : nullptr));
}

void GameplayMenuManager::AfterRewardedAd3() {
  StartSequence("AfterRewardedAd3", GrantAdvertCoins(coinsGetForAd50, gm ? gm->adForMoneyBtn50 : nullptr));
}

void GameplayMenuManager::AfterPicAd() {
  StartSequence("AfterPicAd", GrantAdvertCoins(coinsGetForPicAd, gm ? gm->picAdForMoneyBtn : nullptr));
}

// The reward is the number written on the offer; it lands on the next frame, after the advert.
Sequence GameplayMenuManager::GrantAdvertCoins(TextLabel* reward, SceneObject* button) {
  co_await Wait(0);
  const int coins = ParseLabelNumber(reward);
  PlusCoinsInMidGame(coins);
  SetNumberText(coinsToGetText, "x", coins);
  if (button) button->SetActive(false);
  if (gm && gm->getCoinsMenu) gm->getCoinsMenu->SetActive(true);
  cantPress2 = false;
}

}  // namespace updraft
