/*
 * Turns the failure reasons into fixed text spelled like their enumerators; the views refer to
 * string literals, so they stay valid for the whole run.
 */
#include "platform/store/store_service.hpp"

namespace updraft {

std::string_view StoreInitFailureName(StoreInitFailure reason) {
  // Without a default case, a compiler that checks switches can warn when a new enumerator has no
  // name here.
  switch (reason) {
    case StoreInitFailure::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable:
      return "NoProductsAvailable";
    case StoreInitFailure::AppNotKnown:
      return "AppNotKnown";
  }
  return "Unknown";
}

std::string_view PurchaseFailureName(PurchaseFailure reason) {
  switch (reason) {
    case PurchaseFailure::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailure::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailure::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailure::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailure::UserCancelled:
      return "UserCancelled";
    case PurchaseFailure::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailure::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailure::AlreadyOwned:
      return "AlreadyOwned";
    case PurchaseFailure::Unknown:
      return "Unknown";
  }
  // Reached only by a value outside the enumerators, which then reads the same as
  // PurchaseFailure::Unknown.
  return "Unknown";
}

}  // namespace updraft
