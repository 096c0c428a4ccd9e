#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_catalogue.hpp"
#include "platform/store/store_service.hpp"

namespace updraft {

// The purchase service of tests and headless scenario runs: every answer comes at the next
// Update, and purchases succeed unless the script said the next one fails.
class ScriptedStoreService : public StoreService {
 public:
  ScriptedStoreService();

  void Initialize(StoreListener& listener, const std::vector<std::string>& consumableIds) override;
  bool IsInitialized() const override { return initialized; }
  const StoreProduct* FindProduct(std::string_view id) const override;
  void InitiatePurchase(const StoreProduct& product) override;
  bool CanRestore() const override { return canRestore; }
  void RestoreTransactions(std::function<void(bool)> done) override;
  std::string_view PlatformName() const override { return platformName; }
  void Update(float realSeconds, Input& input) override;

  // Initialize reports this failure instead of success, until cleared.
  void SetInitFailure(StoreInitFailure reason) { initFailure = reason; }
  void ClearInitFailure() { initFailure.reset(); }
  void SetAvailable(std::string_view id, bool available) { catalogue.SetAvailable(id, available); }
  // The next purchase that could go through fails with this reason instead; once.
  void SetNextFailure(PurchaseFailure reason) { nextFailure = reason; }
  void SetPlatform(std::string name, bool restores);
  int PurchaseCount() const { return purchases; }

 private:
  struct Answer {
    StoreProduct product;
    std::optional<PurchaseFailure> failure;
  };

  void DeliverInitialization();
  void DeliverAnswers();
  void DeliverRestore();

  StoreCatalogue catalogue;
  StoreListener* listener = nullptr;
  bool initialized = false;
  bool initPending = false;
  std::optional<StoreInitFailure> initFailure;
  std::optional<PurchaseFailure> nextFailure;
  std::vector<Answer> answers;
  std::vector<Answer> delivering;  // swapped with `answers` so a listener may buy again
  std::function<void(bool)> restoreDone;
  std::string platformName = "Linux";
  bool canRestore = false;
  int purchases = 0;  // purchases delivered as granted
};

}  // namespace updraft
