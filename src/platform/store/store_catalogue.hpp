#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_service.hpp"

namespace updraft {

// The consumable products a stand-in store knows, listed under their own ids. Pointers to
// products stay valid until the next Define.
class StoreCatalogue {
 public:
  void Define(const std::vector<std::string>& consumableIds);
  // May come before Define: it applies to the product once it is defined.
  void SetAvailable(std::string_view id, bool available);
  const StoreProduct* Find(std::string_view id) const;
  // Why a purchase of this product cannot begin, or nothing when it can.
  std::optional<PurchaseFailure> CheckPurchase(const StoreProduct& product) const;
  bool Empty() const { return products.empty(); }

 private:
  struct Availability {
    std::string id;
    bool available = true;
  };

  std::vector<StoreProduct> products;
  std::vector<Availability> availability;
};

}  // namespace updraft
