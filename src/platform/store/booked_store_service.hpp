#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_book.hpp"
#include "platform/store/store_catalogue.hpp"
#include "platform/store/store_service.hpp"

namespace updraft {

// What the demo and scripted stores share, and what a real store does: the products, a book of
// the purchases taken and not yet confirmed, and the news owed to the listener, all delivered at
// the next Update. Every unconfirmed purchase is delivered again once the store is up.
class BookedStoreService : public StoreService {
 public:
  void Initialize(StoreListener& listener, const std::vector<std::string>& consumableIds) override;
  bool IsInitialized() const override { return initialized; }
  const StoreProduct* FindProduct(std::string_view id) const override;
  void ConfirmPurchase(std::string_view transactionId) override;
  StoreCounts Counts() const override { return book.Counts(); }
  void RestoreTransactions(std::function<void(bool)> done) override;
  void Update(float realSeconds, Input& input) override;

  // Reads the book from this file now and keeps it there (see StoreBook::Open).
  void KeepBookIn(const std::string& path, Log& log) { book.Open(path, log); }
  const StoreBook& Book() const { return book; }

  // Delivers every unconfirmed purchase again at the next Update, as a store does after a crash.
  void Redeliver();
  // The oldest pending purchase is approved and delivered at the next Update; false when none waits.
  bool CompletePending();

 protected:
  explicit BookedStoreService(std::string transactionPrefix);

  // Why a purchase of this product cannot begin now, or nothing when it can.
  std::optional<PurchaseFailure> Refusal(const StoreProduct& product) const;
  // Answers the listener at the next Update; an already owned product is delivered again after.
  void Refuse(const StoreProduct& product, PurchaseFailure reason);
  // Takes the purchase into the book and delivers it (twice when asked).
  void Charge(const StoreProduct& product, bool deliverTwice = false);
  void Defer(const StoreProduct& product);
  StoreCatalogue& Catalogue() { return catalogue; }
  StoreListener* Listener() const { return listener; }

  virtual std::optional<StoreInitFailure> InitFailure() const { return std::nullopt; }
  // What a restore answers (an Apple store's restore finds nothing new for consumables).
  virtual bool RestoreAnswer() const { return false; }
  // A parent who was asked has answered by the next launch.
  virtual bool ApprovesPendingAtLaunch() const { return false; }

 private:
  enum class Kind { Initialized, InitFailed, Purchased, Deferred, Failed };
  struct News {
    Kind kind = Kind::Purchased;
    std::string productId;
    std::string transactionId;
    PurchaseFailure reason = PurchaseFailure::Unknown;
    StoreInitFailure initFailure = StoreInitFailure::PurchasingUnavailable;
  };

  void Tell(const News& news);
  void DeliverNews();
  void DeliverRestore();
  void QueueDelivery(const StoreBook::Entry& entry);

  StoreCatalogue catalogue;
  StoreBook book;
  StoreListener* listener = nullptr;
  bool initialized = false;
  std::vector<News> news;
  std::vector<News> delivering;  // swapped with `news` so a listener may buy again at once
  std::function<void(bool)> restoreDone;
};

}  // namespace updraft
