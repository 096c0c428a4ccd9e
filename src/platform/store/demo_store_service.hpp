#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw_system.hpp"
#include "platform/store/store_catalogue.hpp"
#include "platform/store/store_service.hpp"

namespace updraft {

// The desktop stand-in for a purchase service: a purchase asks in a window over the game
// ("Buy" or "Cancel"); nothing is charged.
class DemoStoreService : public StoreService, public DrawSystem::Overlay {
 public:
  DemoStoreService();

  void Initialize(StoreListener& listener, const std::vector<std::string>& consumableIds) override;
  bool IsInitialized() const override { return initialized; }
  const StoreProduct* FindProduct(std::string_view id) const override;
  void InitiatePurchase(const StoreProduct& product) override;
  bool CanRestore() const override { return false; }
  void RestoreTransactions(std::function<void(bool)> done) override;
  std::string_view PlatformName() const override { return "Linux"; }
  void Update(float realSeconds, Input& input) override;

  void AttachTo(DrawSystem& drawing);
  void DrawOverlay(Renderer& renderer) override;

  bool IsAsking() const { return asking != nullptr; }
  // Where the buttons are for a game area of this size, in renderer pixels.
  static PixelRect BuyButtonRect(int areaWidth, int areaHeight);
  static PixelRect CancelButtonRect(int areaWidth, int areaHeight);

 private:
  struct Refusal {
    StoreProduct product;
    PurchaseFailure reason;
  };
  enum class Choice { None, Buy, Cancel };

  void DeliverInitialization();
  void DeliverRefusals();
  void DeliverRestore();
  void UpdateAsking(Input& input);
  Choice ChoiceFrom(const Input& input) const;

  StoreCatalogue catalogue;
  StoreListener* listener = nullptr;
  bool initialized = false;
  bool initPending = false;
  const StoreProduct* asking = nullptr;  // the product the window asks about
  std::vector<Refusal> refusals;
  std::vector<Refusal> delivering;  // swapped with `refusals` so a listener may buy again
  std::function<void(bool)> restoreDone;
  int areaWidth = 0;  // the game area as last drawn; the buttons are hit-tested in it
  int areaHeight = 0;
};

}  // namespace updraft
