/*
 * Keeps the products in one list and the availability settings in another, so a setting made
 * before Define, or before a later one, still applies. Define rebuilds the products and then
 * replays the settings over them.
 */
#include "platform/store/store_catalogue.hpp"

namespace updraft {

void StoreCatalogue::Define(const std::vector<std::string>& consumableIds) {
  products.clear();
  products.reserve(consumableIds.size());
  for (const std::string& id : consumableIds) {
    if (Find(id)) continue;  // listed twice: one product
    products.push_back({id, id, true});
  }
  // Each id is already in the list being walked, so SetAvailable overwrites it and returns before
  // push_back, which could invalidate this loop.
  for (const Availability& a : availability) SetAvailable(a.id, a.available);
}

void StoreCatalogue::SetAvailable(std::string_view id, bool available) {
  for (StoreProduct& p : products) {
    if (p.id == id) p.availableToPurchase = available;
  }
  for (Availability& a : availability) {
    if (a.id != id) continue;
    a.available = available;
    return;
  }
  availability.push_back({std::string(id), available});
}

const StoreProduct* StoreCatalogue::Find(std::string_view id) const {
  for (const StoreProduct& p : products) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

std::optional<PurchaseFailure> StoreCatalogue::CheckPurchase(const StoreProduct& product) const {
  // Looked up by id, so the catalogue's availability counts, not the flag in the caller's copy.
  const StoreProduct* known = Find(product.id);
  if (!known || !known->availableToPurchase) return PurchaseFailure::ProductUnavailable;
  return std::nullopt;
}

}  // namespace updraft
