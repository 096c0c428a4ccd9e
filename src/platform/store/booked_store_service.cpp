/*
 * Books purchases as transactions and tells the listener their outcomes later, from Update, not
 * inside the call that caused them. Initialize must come first, since it sets the listener;
 * products stay hidden until the Initialized news is delivered. A charge is booked as Delivered
 * and its entry stays until ConfirmPurchase removes it, so an unconfirmed purchase is offered
 * again at the next initialization. Deferred purchases wait as Pending until approved.
 */
#include "platform/store/booked_store_service.hpp"

#include <utility>

namespace updraft {

BookedStoreService::BookedStoreService(std::string transactionPrefix) : book(std::move(transactionPrefix)) {
  // Swapping and clearing keep both buffers' capacity, so batches of up to eight items need no new
  // vector storage.
  news.reserve(8);
  delivering.reserve(8);
}

void BookedStoreService::Initialize(StoreListener& storeListener, const std::vector<std::string>& consumableIds) {
  listener = &storeListener;
  // Once initialised the products stay as they are: pointers to them are out in the game.
  if (!initialized) catalogue.Define(consumableIds);
  // Calling again after success skips InitFailure and queues Initialized once more, which also
  // redelivers unconfirmed purchases to the new listener.
  const std::optional<StoreInitFailure> failure = initialized ? std::nullopt : InitFailure();
  News n;
  n.kind = failure ? Kind::InitFailed : Kind::Initialized;
  if (failure) n.initFailure = *failure;
  news.push_back(std::move(n));
}

const StoreProduct* BookedStoreService::FindProduct(std::string_view id) const {
  return initialized ? catalogue.Find(id) : nullptr;
}

void BookedStoreService::ConfirmPurchase(std::string_view transactionId) { book.Remove(transactionId); }

void BookedStoreService::RestoreTransactions(std::function<void(bool)> done) { restoreDone = std::move(done); }

void BookedStoreService::Update(float, Input&) {
  DeliverNews();
  DeliverRestore();
}

void BookedStoreService::Redeliver() {
  for (const StoreBook::Entry& e : book.Entries())
    if (e.state == StoreBook::State::Delivered) QueueDelivery(e);
}

bool BookedStoreService::CompletePending() {
  const StoreBook::Entry* approved = book.ApproveOldestPending();
  if (approved) QueueDelivery(*approved);
  return approved != nullptr;
}

std::optional<PurchaseFailure> BookedStoreService::Refusal(const StoreProduct& product) const {
  if (!initialized) return PurchaseFailure::PurchasingUnavailable;
  if (const auto failure = catalogue.CheckPurchase(product)) return failure;
  // A consumable still unconfirmed cannot be bought again until the game has taken it.
  if (book.FindDelivered(product.id)) return PurchaseFailure::AlreadyOwned;
  return std::nullopt;
}

// An AlreadyOwned refusal also queues the unconfirmed purchase again, so the listener hears the
// failure first and then gets another chance to confirm it.
void BookedStoreService::Refuse(const StoreProduct& product, PurchaseFailure reason) {
  News n;
  n.kind = Kind::Failed;
  n.productId = product.id;
  n.reason = reason;
  news.push_back(std::move(n));
  if (reason != PurchaseFailure::AlreadyOwned) return;
  if (const StoreBook::Entry* owned = book.FindDelivered(product.id)) QueueDelivery(*owned);
}

void BookedStoreService::Charge(const StoreProduct& product, bool deliverTwice) {
  const StoreBook::Entry* entry = book.Add(product.id, StoreBook::State::Delivered);
  if (!entry) {
    Refuse(product, PurchaseFailure::PurchasingUnavailable);
    return;
  }
  QueueDelivery(*entry);
  // Both items carry the same transaction id, which is how a listener can tell a repeat from a
  // second purchase.
  if (deliverTwice) QueueDelivery(*entry);
}

void BookedStoreService::Defer(const StoreProduct& product) {
  if (!book.Add(product.id, StoreBook::State::Pending)) {
    Refuse(product, PurchaseFailure::PurchasingUnavailable);
    return;
  }
  News n;
  n.kind = Kind::Deferred;
  n.productId = product.id;
  news.push_back(std::move(n));
}

void BookedStoreService::QueueDelivery(const StoreBook::Entry& entry) {
  News n;
  n.kind = Kind::Purchased;
  n.productId = entry.productId;
  n.transactionId = entry.transactionId;
  news.push_back(std::move(n));
}

void BookedStoreService::DeliverNews() {
  if (news.empty()) return;
  // Callbacks and Redeliver may queue more news, and growing a vector while looping over it would
  // invalidate the loop. What they add waits for the next Update.
  std::swap(news, delivering);
  for (const News& n : delivering) Tell(n);
  delivering.clear();
}

void BookedStoreService::Tell(const News& n) {
  if (n.kind == Kind::Initialized) {
    // Set before the callback so that FindProduct already answers inside it.
    initialized = true;
    listener->OnStoreInitialized();
    if (ApprovesPendingAtLaunch())
      while (book.ApproveOldestPending()) {
      }
    Redeliver();
    return;
  }
  if (n.kind == Kind::InitFailed) {
    listener->OnStoreInitializeFailed(n.initFailure);
    return;
  }
  // The listener hears about the store's own product when it knows it, so its pointer compares
  // equal to FindProduct's; a book from an older catalogue may name one it no longer sells.
  const StoreProduct* known = catalogue.Find(n.productId);
  // Lives only for this call, so a listener must not keep its address.
  const StoreProduct stranger{n.productId, n.productId, false};
  const StoreProduct& product = known ? *known : stranger;
  if (n.kind == Kind::Purchased) listener->OnProcessPurchase(product, n.transactionId);
  if (n.kind == Kind::Deferred) listener->OnPurchaseDeferred(product);
  if (n.kind == Kind::Failed) listener->OnPurchaseFailed(product, n.reason);
}

void BookedStoreService::DeliverRestore() {
  if (!restoreDone) return;
  // Emptied before the call, so a callback that asks for another restore is not overwritten and
  // runs on the next Update.
  auto done = std::move(restoreDone);
  restoreDone = nullptr;
  done(RestoreAnswer());
}

}  // namespace updraft
