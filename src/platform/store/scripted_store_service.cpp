#include "platform/store/scripted_store_service.hpp"

#include <cassert>
#include <utility>

namespace updraft {

ScriptedStoreService::ScriptedStoreService() {
  answers.reserve(4);
  delivering.reserve(4);
}

void ScriptedStoreService::Initialize(StoreListener& storeListener, const std::vector<std::string>& consumableIds) {
  listener = &storeListener;
  initPending = true;
  // Once initialised the products stay as they are: pointers to them are out in the game.
  if (!initialized) catalogue.Define(consumableIds);
}

const StoreProduct* ScriptedStoreService::FindProduct(std::string_view id) const {
  return initialized ? catalogue.Find(id) : nullptr;
}

void ScriptedStoreService::InitiatePurchase(const StoreProduct& product) {
  assert(listener && "InitiatePurchase before Initialize: nobody would hear the answer");
  if (!initialized) {
    answers.push_back({product, PurchaseFailure::PurchasingUnavailable});
    return;
  }
  if (!answers.empty()) {
    answers.push_back({product, PurchaseFailure::ExistingPurchasePending});
    return;
  }
  std::optional<PurchaseFailure> failure = catalogue.CheckPurchase(product);
  if (!failure) failure = std::exchange(nextFailure, std::nullopt);
  answers.push_back({product, failure});
}

void ScriptedStoreService::RestoreTransactions(std::function<void(bool)> done) {
  restoreDone = std::move(done);
}

void ScriptedStoreService::Update(float, Input&) {
  DeliverInitialization();
  DeliverAnswers();
  DeliverRestore();
}

void ScriptedStoreService::SetPlatform(std::string name, bool restores) {
  platformName = std::move(name);
  canRestore = restores;
}

void ScriptedStoreService::DeliverInitialization() {
  if (!initPending) return;
  initPending = false;
  if (initFailure && !initialized) {
    listener->OnStoreInitializeFailed(*initFailure);
    return;
  }
  initialized = true;
  listener->OnStoreInitialized();
}

void ScriptedStoreService::DeliverAnswers() {
  if (answers.empty()) return;
  std::swap(answers, delivering);
  for (const Answer& a : delivering) {
    // The listener hears about the store's own product when it knows it, so its pointer
    // compares equal to FindProduct's.
    const StoreProduct* known = catalogue.Find(a.product.id);
    const StoreProduct& product = known ? *known : a.product;
    if (a.failure) {
      listener->OnPurchaseFailed(product, *a.failure);
      continue;
    }
    ++purchases;
    listener->OnProcessPurchase(product);
  }
  delivering.clear();
}

void ScriptedStoreService::DeliverRestore() {
  if (!restoreDone) return;
  auto done = std::move(restoreDone);
  restoreDone = nullptr;
  done(canRestore);  // nothing was ever bought from a scripted store: restoring finds nothing new
}

}  // namespace updraft
