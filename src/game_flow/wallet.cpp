#include "game_flow/wallet.hpp"

#include <algorithm>
#include <cassert>

#include "game_flow/profile_keys.hpp"
#include "platform/services/pref_store.hpp"

namespace updraft {

void Wallet::Attach(PrefStore& store, Listener* changes) {
  prefs = &store;
  listener = changes;
}

void Wallet::Load() {
  assert(prefs && "Wallet::Load: attach the profile first");
  run = prefs->GetInt(keys::Coins);
  Notify(Change::RunCoins);
  banked = run;
  gems = prefs->GetInt(keys::Gems);
  promisedGems = 0;
  Notify(Change::Gems);
}

void Wallet::SaveFirstLaunchGems(PrefStore& store) {
  store.SetInt(keys::Gems, kFirstLaunchGems);
}

void Wallet::Notify(Change change) {
  if (listener) listener->WalletChanged(change);
}

void Wallet::SaveBalance(int value) {
  banked = value;
  prefs->SetInt(keys::Coins, value);
}

// --- the run -------------------------------------------------------------------------------------

// A coin still flying when the run ended arrives after its coins were banked: it is banked too,
// or quitting on the death menu (or the next restart) would lose it.
void Wallet::PickUpCoin() {
  run = AddToBalance(run, 1);
  Notify(Change::RunCoins);
  if (!runBanked) return;
  prefs->SetInt(keys::Coins, AddToBalance(prefs->GetInt(keys::Coins), 1));
  if (!bankedInFields) return;
  banked = AddToBalance(banked, 1);
  Notify(Change::LateCoinOnDeathMenu);
}

void Wallet::TakeRunCoins(int n) {
  run = AddToBalance(run, -n);
  Notify(Change::RunCoins);
}

void Wallet::ResetRun() {
  run = 0;
  runBanked = bankedInFields = false;
  Notify(Change::RunCoins);
}

void Wallet::BankRun() {
  prefs->SetInt(keys::Coins, AddToBalance(banked, run));
  runBanked = true;
}

void Wallet::ShowRunInBalance() {
  banked = AddToBalance(banked, run);
  bankedInFields = true;
}

void Wallet::TakeBackRun() {
  SaveBalance(AddToBalance(banked, -run));
  runBanked = bankedInFields = false;
}

// --- the balances --------------------------------------------------------------------------------

void Wallet::AddCoins(int n) {
  SaveBalance(AddToBalance(banked, n));
}

void Wallet::AddGems(int n) {
  gems = AddToBalance(gems, n);
  SaveGems();
  Notify(Change::Gems);
}

void Wallet::PromiseGems(int n) {
  promisedGems = AddToBalance(promisedGems, n);
  SaveGems();
}

void Wallet::KeepGemPromise() {
  if (promisedGems == 0) return;
  gems = AddToBalance(gems, promisedGems);
  promisedGems = 0;
  SaveGems();
  Notify(Change::Gems);
}

void Wallet::SaveGems() { prefs->SetInt(keys::Gems, AddToBalance(gems, promisedGems)); }

void Wallet::SaveWheelPrize(int n) {
  prefs->SetInt(keys::Coins, AddToBalance(banked, n));
}

void Wallet::ShowWheelPrizeInBalance(int n) {
  banked = AddToBalance(banked, n);
}

// The coins banked before this run go first; only what they leave short comes out of the run's
// coins. Once the death menu has opened the balance holds the run's coins as well, so the run's
// share leaves the balance too.
bool Wallet::TakePrice(int price, From from) {
  if (price < 0) return false;
  const long long bankedBefore = std::max(0LL, static_cast<long long>(banked) - (RunInBalance() ? run : 0));
  const long long reach = bankedBefore + (from == From::BankedThenRun ? run : 0);
  if (reach < price) return false;
  const int fromBank = static_cast<int>(std::min<long long>(price, bankedBefore));
  const int fromRun = price - fromBank;
  if (fromRun > 0) TakeRunCoins(fromRun);
  SaveBalance(AddToBalance(banked, -fromBank - (RunInBalance() ? fromRun : 0)));
  return true;
}

bool Wallet::TakeGems(int price) {
  if (price < 0 || gems < price) return false;
  AddGems(-price);
  return true;
}

}  // namespace updraft
