/*
 * Answers purchases from what the script set beforehand, without asking anyone. InitiatePurchase
 * tries the base class's refusal first, then the one-shot failure, then the one-shot outcome, and
 * takes one request between two Updates.
 */
#include "platform/store/scripted_store_service.hpp"

#include <cassert>
#include <utility>

namespace updraft {

ScriptedStoreService::ScriptedStoreService() : BookedStoreService("scripted") {}

void ScriptedStoreService::InitiatePurchase(const StoreProduct& product) {
  assert(Listener() && "InitiatePurchase before Initialize: nobody would hear the answer");
  if (answering) {
    Refuse(product, PurchaseFailure::ExistingPurchasePending);
    return;
  }
  answering = true;
  if (const auto refusal = Refusal(product)) {
    Refuse(product, *refusal);
    return;
  }
  // Reading the failure clears it but leaves the outcome: with a failure and Pending both set, the
  // first purchase fails and the second is deferred.
  if (const auto failure = std::exchange(nextFailure, std::nullopt)) {
    Refuse(product, *failure);
    return;
  }
  const Outcome outcome = std::exchange(nextOutcome, Outcome::Purchased);
  if (outcome == Outcome::Pending) {
    Defer(product);
    return;
  }
  ++purchases;
  Charge(product, outcome == Outcome::DeliveredTwice);
}

void ScriptedStoreService::Update(float realSeconds, Input& input) {
  // Cleared before the base update, so a listener called from it may begin the next purchase.
  answering = false;
  BookedStoreService::Update(realSeconds, input);
}

void ScriptedStoreService::SetPlatform(std::string name, bool restores) {
  platformName = std::move(name);
  canRestore = restores;
}

}  // namespace updraft
