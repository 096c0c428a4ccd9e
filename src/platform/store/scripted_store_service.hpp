#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/booked_store_service.hpp"

namespace updraft {

// The purchase service of tests and headless scenario runs: every answer comes at the next
// Update, and purchases go through unless the script said otherwise for the next one.
class ScriptedStoreService : public BookedStoreService {
 public:
  // How the next purchase that could go through ends.
  enum class Outcome { Purchased, Pending, DeliveredTwice };

  ScriptedStoreService();

  void InitiatePurchase(const StoreProduct& product) override;
  bool CanRestore() const override { return canRestore; }
  std::string_view PlatformName() const override { return platformName; }
  void Update(float realSeconds, Input& input) override;

  // Initialize reports this failure instead of success, until cleared.
  void SetInitFailure(StoreInitFailure reason) { initFailure = reason; }
  void ClearInitFailure() { initFailure.reset(); }
  void SetAvailable(std::string_view id, bool available) { Catalogue().SetAvailable(id, available); }
  // The next purchase that could go through fails with this reason instead; once.
  void SetNextFailure(PurchaseFailure reason) { nextFailure = reason; }
  // The next purchase that could go through ends so; once. A failure set as well wins.
  void SetNextOutcome(Outcome outcome) { nextOutcome = outcome; }
  void SetPlatform(std::string name, bool restores);
  int PurchaseCount() const { return purchases; }

 protected:
  std::optional<StoreInitFailure> InitFailure() const override { return initFailure; }
  bool RestoreAnswer() const override { return canRestore; }

 private:
  std::optional<StoreInitFailure> initFailure;
  std::optional<PurchaseFailure> nextFailure;
  Outcome nextOutcome = Outcome::Purchased;
  bool answering = false;  // a purchase was begun and its answer is not out yet
  std::string platformName = "Linux";
  bool canRestore = false;
  int purchases = 0;  // purchases taken as paid
};

}  // namespace updraft
