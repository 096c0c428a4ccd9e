#pragma once

#include <optional>
#include <string_view>

#include "platform/render/draw_system.hpp"
#include "platform/store/booked_store_service.hpp"

namespace updraft {

// The desktop stand-in for a purchase service: a purchase asks in a window over the game, which
// offers every way a real store's purchase can end; nothing is charged. Kept in a book file
// beside the profile, an unconfirmed purchase comes again at the next launch, and a purchase
// left for a parent's approval is approved by then.
class DemoStoreService : public BookedStoreService, public DrawSystem::Overlay {
 public:
  enum class Choice { Buy, BuyTwice, AskParent, Decline, Cancel };

  DemoStoreService();

  void InitiatePurchase(const StoreProduct& product) override;
  bool CanRestore() const override { return false; }
  std::string_view PlatformName() const override { return "Linux"; }
  void Update(float realSeconds, Input& input) override;

  void AttachTo(DrawSystem& drawing);
  void DrawOverlay(Renderer& renderer) override;

  bool IsAsking() const { return asking != nullptr; }
  // Where a choice's button is for a game area of this size, in renderer pixels.
  static PixelRect ChoiceRect(Choice choice, int areaWidth, int areaHeight);
  static std::string_view Caption(Choice choice);

 protected:
  bool ApprovesPendingAtLaunch() const override { return true; }

 private:
  void UpdateAsking(Input& input);
  void Answer(Choice choice);
  std::optional<Choice> ChoiceFrom(const Input& input) const;

  const StoreProduct* asking = nullptr;  // the product the window asks about
  int areaWidth = 0;  // the game area as last drawn; the buttons are hit-tested in it
  int areaHeight = 0;
};

}  // namespace updraft
