#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace updraft {

class Input;

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailure {
  PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
  UserCancelled, PaymentDeclined, DuplicateTransaction, AlreadyOwned, Unknown
};
std::string_view StoreInitFailureName(StoreInitFailure reason);
std::string_view PurchaseFailureName(PurchaseFailure reason);

struct StoreProduct {
  std::string id;               // the definition id
  std::string storeSpecificId;  // the id in the platform's listing
  bool availableToPurchase = true;
};

// What a store holds for the game: purchases it delivered that the game has not confirmed yet,
// and purchases waiting for someone's approval.
struct StoreCounts {
  int unconfirmed = 0;
  int pending = 0;
};

// Receives the purchase service's news, always on the main thread, between frames.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnStoreInitialized() = 0;
  virtual void OnStoreInitializeFailed(StoreInitFailure reason) = 0;
  // A paid purchase. The store delivers it again (at every launch, sometimes twice in a row)
  // until ConfirmPurchase is called with its transaction id.
  virtual void OnProcessPurchase(const StoreProduct& product, std::string_view transactionId) = 0;
  // Asked to someone else (a parent); delivered through OnProcessPurchase once approved.
  virtual void OnPurchaseDeferred(const StoreProduct& product) = 0;
  // Cancelled by the player, refused or failed: nothing was paid.
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) = 0;
};

// The platform's in-app purchase service with consumable products.
class StoreService {
 public:
  virtual ~StoreService() = default;
  virtual void Initialize(StoreListener& listener, const std::vector<std::string>& consumableIds) = 0;
  virtual bool IsInitialized() const = 0;
  virtual const StoreProduct* FindProduct(std::string_view id) const = 0;
  virtual void InitiatePurchase(const StoreProduct& product) = 0;
  // The game has kept what the purchase gave: the store forgets it. An unknown id is ignored.
  virtual void ConfirmPurchase(std::string_view transactionId) = 0;
  virtual StoreCounts Counts() const = 0;
  // Apple platforms only: asks the store to report earlier purchases again.
  virtual bool CanRestore() const = 0;
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
  virtual std::string_view PlatformName() const = 0;
  // Once a frame before the scene's frame: delivers callbacks; a confirmation on screen takes
  // the pointer.
  virtual void Update(float realSeconds, Input& input) = 0;
};

}  // namespace updraft
