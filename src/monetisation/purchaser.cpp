#include "monetisation/purchaser.hpp"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/core/math.hpp"
#include "platform/services/log.hpp"
#include "platform/services/pref_store.hpp"
#include "scene/scene_values.hpp"
#include "shops/buy_something_pooling.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {

struct Purchaser::Pack {
  std::string_view id;
  int amount;
  bool gems;
  int position;  // in coinPositions or gemsPositions
};

namespace {

// In the order a processed purchase is compared with them.
constexpr std::array<Purchaser::Pack, 6> kPacks{{
    {Purchaser::kProductIDConsumable1, 7500, false, 0},
    {Purchaser::kProductIDConsumable5, 25, true, 1},
    {Purchaser::kProductIDConsumable2, 45000, false, 1},
    {Purchaser::kProductIDConsumable6, 300, true, 2},
    {Purchaser::kProductIDConsumable3, 180000, false, 2},
    {Purchaser::kProductIDConsumable4, 500000, false, 3},
}};

// A product id from the store as a log line may show it: printable and not too long.
std::string Shown(std::string_view id) {
  std::string shown;
  for (const char c : id.substr(0, Purchaser::kMaxTransactionId)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (id.size() > Purchaser::kMaxTransactionId) shown += "...";
  return shown;
}

bool IsPrintable(std::string_view id) {
  for (const char c : id)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

}  // namespace

void Purchaser::Start() {
  if (!IsInitialized()) InitializePurchasing();
  gameplayMenuManager = Find<GameplayMenuManager>();
  upgradesShopManager = Find<UpgradesShopManager>();
  gm = Find<GameManager>();
  awaiting.reserve(8);
  buySomethingPooling = Find<BuySomethingPooling>();
}

StoreService* Purchaser::Store() const { return GetServices().store; }

void Purchaser::Log(std::string_view line) const {
  if (updraft::Log* log = GetServices().log) log->Info(line);
}

void Purchaser::Warn(std::string_view line) const {
  if (updraft::Log* log = GetServices().log) log->Warning(line);
}

bool Purchaser::IsInitialized() const {
  const StoreService* store = Store();
  return store && store->IsInitialized();
}

void Purchaser::InitializePurchasing() {
  StoreService* store = Store();
  if (!store || IsInitialized()) return;
  const std::vector<std::string> products{std::string(kProductIDConsumable1), std::string(kProductIDConsumable2),
                                          std::string(kProductIDConsumable3), std::string(kProductIDConsumable4),
                                          std::string(kProductIDConsumable5), std::string(kProductIDConsumable6)};
  store->Initialize(*this, products);
}

void Purchaser::BuyFromCoinsPage(std::string_view productId) {
  if (cantPressBuy) return;
  BuyProductID(productId);
}

void Purchaser::Buy7500Coins() {
  if (cantPressBuy) return;
  buyCoinsFromOutOfCoins = false;
  BuyProductID(kProductIDConsumable1);
}

void Purchaser::Buy45000Coins() { BuyFromCoinsPage(kProductIDConsumable2); }
void Purchaser::Buy180000Coins() { BuyFromCoinsPage(kProductIDConsumable3); }
void Purchaser::Buy500000Coins() { BuyFromCoinsPage(kProductIDConsumable4); }
void Purchaser::Buy25Gems() { BuyFromCoinsPage(kProductIDConsumable5); }
void Purchaser::Buy300Gems() { BuyFromCoinsPage(kProductIDConsumable6); }

// No test of the coins shop's drag here: the out-of-coins menu has no list.
void Purchaser::Buy7500CoinsFromOurOfCoins() {
  buyCoinsFromOutOfCoins = true;
  BuyProductID(kProductIDConsumable1);
}

void Purchaser::BuyProductID(std::string_view productId) {
  if (!IsInitialized()) {
    Log("BuyProductID FAIL. Not initialized.");
    return;
  }
  const StoreProduct* product = Store()->FindProduct(productId);
  if (!product || !product->availableToPurchase) {
    Log("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  Log("Purchasing product asychronously: '" + product->id + "'");
  Store()->InitiatePurchase(*product);
}

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    Log("RestorePurchases FAIL. Not initialized.");
    return;
  }
  if (!Store()->CanRestore()) {
    Log("RestorePurchases FAIL. Not supported on this platform. Current = " + std::string(Store()->PlatformName()));
    return;
  }
  Log("RestorePurchases started ...");
  Store()->RestoreTransactions([this](bool answer) {
    Log(std::string("RestorePurchases continuing: ") + (answer ? "True" : "False") +
        ". If no further messages, no purchases available to restore.");
  });
}

void Purchaser::OnStoreInitialized() { Log("OnInitialized: PASS"); }

void Purchaser::OnStoreInitializeFailed(StoreInitFailure reason) {
  Log("OnInitializeFailed InitializationFailureReason:" + std::string(StoreInitFailureName(reason)));
}

std::string Purchaser::LedgerId(std::string_view transactionId) {
  if (transactionId.size() <= kMaxTransactionId && IsPrintable(transactionId)) return std::string(transactionId);
  // FNV-1a over every byte. The digest holds spaces, which no plain id does, so the two forms
  // never meet.
  std::uint64_t hash = 1469598103934665603ull;
  for (const char c : transactionId) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char digest[48];
  std::snprintf(digest, sizeof digest, "digest of %zu bytes %016llx", transactionId.size(), static_cast<unsigned long long>(hash));
  return digest;
}

const Purchaser::Pack* Purchaser::FindPack(std::string_view productId) {
  for (const Pack& pack : kPacks)
    if (pack.id == productId) return &pack;
  return nullptr;
}

void Purchaser::OnProcessPurchase(const StoreProduct& product, std::string_view transactionId) {
  const Pack* pack = FindPack(product.id);
  if (!pack) {
    Log("ProcessPurchase: FAIL. Unrecognized product: '" + Shown(product.id) + "'");
    Store()->ConfirmPurchase(transactionId);  // nothing to keep: the store may forget it
    return;
  }
  PrefStore& prefs = *GetServices().prefs;
  const std::string ledgerId = LedgerId(transactionId);
  if (ledgerId.empty()) {
    Warn("a purchase of '" + product.id +
                               "' came without a transaction id: granted, but a repeat of it cannot be told apart");
  } else if (prefs.HasTransaction(ledgerId)) {
    Log("ProcessPurchase: repeat of transaction '" + Shown(transactionId) + "' for '" + product.id +
        "', granted before; confirming it again");
    ConfirmWhenSaved(transactionId, ledgerId);
    return;
  }
  Log("ProcessPurchase: PASS. Product: '" + product.id + "'");
  Grant(*pack);
  if (ledgerId.empty()) {
    Store()->ConfirmPurchase(transactionId);
    return;
  }
  prefs.RecordTransaction(ledgerId, product.id);
  ConfirmWhenSaved(transactionId, ledgerId);
}

// The grant and the ledger row were written in this frame (or an earlier one): both reach the
// disk in one commit at the frame's end, and the store hears of it on the first frame after.
void Purchaser::ConfirmWhenSaved(std::string_view transactionId, std::string ledgerId) {
  for (const Awaiting& a : awaiting)
    if (a.transactionId == transactionId) return;  // delivered twice in one frame: one confirmation
  awaiting.push_back({std::string(transactionId), std::move(ledgerId)});
}

void Purchaser::Update() {
  if (awaiting.empty()) return;
  const PrefStore& prefs = *GetServices().prefs;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < awaiting.size(); ++i) {
    if (prefs.TransactionSaved(awaiting[i].ledgerId)) {
      Store()->ConfirmPurchase(awaiting[i].transactionId);
      continue;
    }
    if (kept != i) awaiting[kept] = std::move(awaiting[i]);
    ++kept;
  }
  awaiting.resize(kept);
}

void Purchaser::Grant(const Pack& pack) {
  CountPurchase();
  if (pack.id == kProductIDConsumable1 && buyCoinsFromOutOfCoins) {
    GrantOutOfCoinsPack();
    return;
  }
  if (pack.gems) {
    GrantGems(pack.amount, gemsPositions[static_cast<std::size_t>(pack.position)]);
    return;
  }
  GrantCoins(pack.amount, coinPositions[static_cast<std::size_t>(pack.position)]);
}

// A buyer sees no advert offers for a while: the advert policy reads these two.
void Purchaser::CountPurchase() {
  PrefStore& prefs = *GetServices().prefs;
  prefs.SetInt(keys::SSS, SaturatingAdd(prefs.GetInt(keys::SSS), 1));
  prefs.SetInt(keys::GamesBeforeLastSSS, 0);
}

void Purchaser::GrantCoins(int amount, SceneObject* at) {
  if (gameplayMenuManager) gameplayMenuManager->PlusCoins(amount);
  Burst(at, false);
}

void Purchaser::GrantGems(int amount, SceneObject* at) {
  if (gameplayMenuManager) gameplayMenuManager->PlusGems(amount);
  Burst(at, true);
}

// During a run: the balance grows without the run's coin label changing.
void Purchaser::GrantOutOfCoinsPack() {
  if (gameplayMenuManager) gameplayMenuManager->PlusCoinsInMidGame(kOutOfCoinsPack);
  Burst(coinPositions[4], false);
  buyCoinsFromOutOfCoins = false;
  if (upgradesShopManager) upgradesShopManager->UpdateOutOfCoinsTotalCoins();
  if (gm) gm->buyFromOutOfCoins = true;
}

// Every grant's burst goes through here: the shower of coins or gems thrown from `at`.
// The shower plays "cash" itself; without one the sound still says the pack arrived.
void Purchaser::Burst(SceneObject* at, bool gem) {
  if (buySomethingPooling) {
    buySomethingPooling->BuyEffectAt(at, gem);
  } else {
    SoundEffects::Play("cash");
  }
}

void Purchaser::OnPurchaseDeferred(const StoreProduct& product) {
  Log("Purchase deferred: '" + product.id + "' waits for approval");
  StartSequence("ShowPendingNote", ShowPendingNote());
}

void Purchaser::OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) {
  Log("OnPurchaseFailed: FAIL. Product: '" + Shown(product.storeSpecificId) +
      "', PurchaseFailureReason: " + std::string(PurchaseFailureName(reason)));
  // A player who cancelled needs no panel, and an owned pack is on its way again.
  if (reason == PurchaseFailure::UserCancelled || reason == PurchaseFailure::AlreadyOwned) return;
  ShowFailedMenu();
}

void Purchaser::ShowFailedMenu() { StartSequence("ShowFailedMenu", ShowFailedMenu2()); }

Sequence Purchaser::ShowFailedMenu2() {
  if (failMenu) failMenu->SetActive(true);
  co_await Wait(kFailMenuSeconds);
  if (failMenu) failMenu->SetActive(false);
}

Sequence Purchaser::ShowPendingNote() {
  if (pendingNote) pendingNote->SetActive(true);
  co_await Wait(values::pendingNoteSeconds);
  if (pendingNote) pendingNote->SetActive(false);
}

}  // namespace updraft
