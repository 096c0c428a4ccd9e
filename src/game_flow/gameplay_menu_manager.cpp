/*
 * Drives the coin and gem labels and the death menu by passing each money operation to the wallet
 * and redrawing when the wallet calls back through WalletChanged. Awake must attach the profile
 * before Start loads it. At a death SaveCoins writes the run's coins to the profile, then one of
 * the ChangeDeadMenuDetails variants adds them to the balance in memory and reopens the buttons.
 * Two locks guard the buttons: cantPress covers restart and menu, cantPress2 covers revives and
 * adverts. Hiding labels, pulsing the icon and granting advert coins run as named sequences.
 */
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
#include "audio_ui/number_text.hpp"
#include "scoring/score_system.hpp"

namespace updraft {

void GameplayMenuManager::Awake() {
  wallet.Attach(*GetServices().prefs, this);
}

void GameplayMenuManager::Start() {
  // Load asserts that Awake has attached the profile, and it notifies for run coins and gems, so
  // both labels are drawn here.
  wallet.Load();
  if (!anim) anim = Object().Get<Animator>();
  scoreSystem = Find<ScoreSystem>();
  gm = Find<GameManager>();
  adManager = Find<AdManager>();
  if (gm) SetNumberText(totalLifesToUse, gm->lifes);
}

void GameplayMenuManager::Update() {
  // Adds a coin on every frame the key is held, not one per press.
  if (GameManager::developmentKeys && GetInput().KeyHeld(Key::H)) addCoin();
}

void GameplayMenuManager::WalletChanged(Wallet::Change change) {
  switch (change) {
    case Wallet::Change::RunCoins: ShowRunCoins(); return;
    case Wallet::Change::Gems: ShowGems(); return;
    // Comes after a RunCoins change from the same pickup, so currentCoins already includes the
    // late coin.
    case Wallet::Change::LateCoinOnDeathMenu: ShowDeathMenuAmount(currentCoins); return;
  }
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

// --- wallet: each operation is the wallet's; the labels follow through WalletChanged --------------

void GameplayMenuManager::SaveCoins() { wallet.BankRun(); }
// Subtracts the run from the balance and saves it. With 130 in the balance, 30 of them from the
// run, 100 is saved; the run keeps its 30 and can be banked again later.
void GameplayMenuManager::TakeBackCoins() { wallet.TakeBackRun(); }
// AddCoins sends no notification, so the coin label goes on showing the run's coins. The balance
// stops at 0.
void GameplayMenuManager::MinusCoinsInMidGame(int n) { wallet.AddCoins(-n); }
void GameplayMenuManager::MinusCurrentCoinsInMidGame(int n) { wallet.TakeRunCoins(n); }
void GameplayMenuManager::PlusCoinsInMidGame(int n) { wallet.AddCoins(n); }
void GameplayMenuManager::PlusGems(int n) { wallet.AddGems(n); }
void GameplayMenuManager::MinusGems(int n) { wallet.AddGems(-n); }
// With 10 gems and 5 promised, the profile holds 15 while the label stays at 10 until
// ShowAdvertGems.
void GameplayMenuManager::SaveAdvertGems(int n) { wallet.PromiseGems(n); }
void GameplayMenuManager::ShowAdvertGems() { wallet.KeepGemPromise(); }
void GameplayMenuManager::ResetCoins() { wallet.ResetRun(); }
// Writes only the profile. WheelGiveCoinsAndHideGameplayMenu must follow with the same amount, or
// the next balance save would overwrite the prize.
void GameplayMenuManager::SaveWheelCoins(int n) { wallet.SaveWheelPrize(n); }

// Spent or earned in a menu, where the coin label shows the balance.
void GameplayMenuManager::MinusCoins(int n) {
  wallet.AddCoins(-n);
  ShowBankedCoins();
}

void GameplayMenuManager::PlusCoins(int n) {
  wallet.AddCoins(n);
  ShowBankedCoins();
}

// A run can open the out-of-shields and out-of-coins menus, which show what can be spent.
void GameplayMenuManager::addCoin() {
  wallet.PickUpCoin();
  // Taken from the game manager when first needed, then kept. Without a shop the coin still
  // counts; only the two menu totals are skipped.
  if (!upgradesShop && gm) upgradesShop = gm->upgradesShop2;
  if (!upgradesShop) return;
  upgradesShop->UpdateOutOfShieldsTotalCoins();
  upgradesShop->UpdateOutOfCoinsTotalCoins();
}

void GameplayMenuManager::WheelGiveCoinsAndHideGameplayMenu(int n) {
  cantPress = cantPress2 = false;
  wallet.ShowWheelPrizeInBalance(n);
  ShowDeathMenuAmount(n);
  HideRunLabelsLater(true);
}

// --- death menu and labels -----------------------------------------------------------------------

void GameplayMenuManager::ChangeDeadMenuDetails() {
  // ShowRunInBalance adds the run at every call: 100 banked and 30 from the run give 130, and a
  // second call would give 160. One death therefore needs exactly one of the two variants.
  cantPress = cantPress2 = false;
  // The profile already holds the run's coins (SaveCoins at the death); the balance catches up.
  wallet.ShowRunInBalance();
  ShowDeathMenuAmount(currentCoins);
  HideRunLabelsLater(false);
}

void GameplayMenuManager::ChangeDeadMenuDetails2() {
  cantPress = cantPress2 = false;
  wallet.ShowRunInBalance();
  ShowDeathMenuAmount(currentCoins);
  // This variant hides the labels at once, so a delayed hide still waiting has to be stopped or it
  // would fire later.
  StopSequence("HideRunLabels");
  SetRunLabelsActive(false);
}

void GameplayMenuManager::ShowDeathMenuAmount(int n) {
  SePtCoinsTextXPlaceDeadMenu(n);
  SetNumberText(coinsText3, n);
}

int GameplayMenuManager::CoinsPlaceIndex(int n) {
  int digits = 1;
  // Widened to long long so that the lowest int can be negated. The sign is not counted: 1250
  // divides down in three steps, giving 4 digits and slot 5.
  for (long long rest = n < 0 ? -static_cast<long long>(n) : n; rest >= 10; rest /= 10) ++digits;
  return digits >= 9 ? 0 : 9 - digits;
}

void GameplayMenuManager::SePtCoinsTextXPlaceDeadMenu(int n) {
  // The index stays within 0 to 8, which matches the nine slots. Only x is taken from the slot;
  // the holder keeps its own height and depth.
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
  // Stopping the earlier wait leaves one hide pending, with the latest choice about the gem label.
  StopSequence("HideRunLabels");
  StartSequence("HideRunLabels", HideRunLabels(gemsToo));
}

Sequence GameplayMenuManager::HideRunLabels(bool gemsToo) {
  co_await Wait(kHideLabelsDelay);
  SetRunLabelsActive(false);
  if (gemsToo && gemsText) gemsText->Object().SetActive(false);
}

void GameplayMenuManager::BringBackMenuDetails() {
  // Without this, a hide still waiting would blank the labels just after they return.
  StopSequence("HideRunLabels");
  SetRunLabelsActive(true);
  const bool hasBest = GetServices().prefs->GetInt(keys::HighScore) > 0;
  // The score label stays put until a high score is saved; from then on the flag lets every later
  // call through, and multipliers above 8 still leave it where it is.
  if (!changeScorePositionBackOnce && !hasBest) return;
  if (scoreSystem && scoreSystem->scoreMultiplier <= 8) scoreSystem->PlaceScoreLabel(scoreSystem->scorePlaceHolder);
  changeScorePositionBackOnce = true;
}

void GameplayMenuManager::ScaleTheCoinIcon() {
  // An older pulse left running would reset the scale early and cut the new one short.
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
  // Both locks close before the call, so no revive or advert can follow the same tap. They open
  // again when the death menu is next filled in.
  cantPress = cantPress2 = true;
  if (gm) gm->Restart();
}

void GameplayMenuManager::Menu() {
  if (cantPress) return;
  cantPress = cantPress2 = true;
  if (gm) gm->Menu();
}

// The price comes out of the coins banked before this run first, and out of the run's coins only
// for the rest. A revive locks the restart and menu buttons too: until the revive has hidden the
// death menu, a tap on them would spend the life or the coins and still end the run.
void GameplayMenuManager::BuyRevive() {
  if (cantPress2) return;
  wallet.Spend(ParseLabelNumber(coinsToBuyRevive), Wallet::From::BankedThenRun, [this] {
    // The locks close inside the callback, not before Spend, so a tap that never reaches it leaves
    // the menu usable.
    cantPress = cantPress2 = true;
    if (!gm) return;
    gm->PlaySfx("cash");
    gm->Revive();
  });
}

void GameplayMenuManager::UseRevive() {
  if (cantPress2 || !gm) return;
  cantPress = cantPress2 = true;
  --gm->lifes;
  // The smaller count is saved before the revive starts, so quitting during it does not give the
  // life back.
  GetServices().prefs->SetInt(keys::Lifes, gm->lifes);
  SetNumberText(totalLifesToUse, gm->lifes);
  gm->Revive();
}

void GameplayMenuManager::AdRevive() {
  if (cantPress2 || !adManager) return;
  cantPress2 = true;
  // Both rewarded-advert buttons set this before showing the advert, so the choice from an earlier
  // offer cannot carry over.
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
  // Goes straight to the saved balance and leaves the coin label alone. An unreadable offer grants
  // 0, but the menu below still opens and the lock is still released.
  PlusCoinsInMidGame(coins);
  SetNumberText(coinsToGetText, "x", coins);
  if (button) button->SetActive(false);
  if (gm && gm->getCoinsMenu) gm->getCoinsMenu->SetActive(true);
  // Only the advert and revive lock was taken for the advert, so only that one is released.
  cantPress2 = false;
}

}  // namespace updraft
