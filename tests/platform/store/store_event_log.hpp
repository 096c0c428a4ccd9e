#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_service.hpp"

namespace updraft {

// Writes every store callback as one line: "initialized", "init failed AppNotKnown",
// "purchased coins", "deferred coins", "purchase failed coins UserCancelled"; keeps the last
// product and transaction heard of.
class StoreEventLog : public StoreListener {
 public:
  void OnStoreInitialized() override { events.emplace_back("initialized"); }
  void OnStoreInitializeFailed(StoreInitFailure reason) override {
    events.push_back("init failed " + std::string(StoreInitFailureName(reason)));
  }
  void OnProcessPurchase(const StoreProduct& product, std::string_view transactionId) override {
    lastProduct = &product;
    lastTransaction = transactionId;
    transactions.emplace_back(transactionId);
    events.push_back("purchased " + product.id);
  }
  void OnPurchaseDeferred(const StoreProduct& product) override {
    lastProduct = &product;
    events.push_back("deferred " + product.id);
  }
  void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) override {
    lastProduct = &product;
    events.push_back("purchase failed " + product.id + " " + std::string(PurchaseFailureName(reason)));
  }

  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(events);
    return taken;
  }

  std::vector<std::string> events;
  const StoreProduct* lastProduct = nullptr;
  std::string lastTransaction;
  std::vector<std::string> transactions;  // of every purchase heard, in order
};

}  // namespace updraft
