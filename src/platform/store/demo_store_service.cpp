/*
 * Asks about a purchase in a window drawn over the game and turns the pressed button into a
 * charge, a deferral or a refusal. InitiatePurchase keeps a pointer to the product, and that
 * pointer being set is what it means for the window to be open. DrawOverlay paints the window
 * while it is set; Update reads the input, clears the pointer once a choice is made, hands the
 * choice to the base class and then runs the base update. Drawing and hit-testing share ChoiceRect
 * and the area size stored by the last draw, so the buttons react where they were painted.
 */
#include "platform/store/demo_store_service.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/ads/overlay_painter.hpp"
#include "platform/input/input.hpp"

namespace updraft {

namespace {
constexpr Color kDim{0.05f, 0.05f, 0.08f, 0.75f};
constexpr Color kPanel{0.16f, 0.17f, 0.22f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.7f, 0.7f, 0.74f, 1};
constexpr Color kBuyFill{0.18f, 0.62f, 0.32f, 1};
constexpr Color kOtherFill{0.30f, 0.40f, 0.62f, 1};
constexpr Color kDeclineFill{0.70f, 0.30f, 0.26f, 1};
constexpr Color kCancelFill{0.42f, 0.42f, 0.46f, 1};

// Both drawing and hit-testing walk this list, so a choice left out has neither a button nor a tap
// area. Its row comes from the enum value, not from its place here.
constexpr std::array<DemoStoreService::Choice, 5> kChoices{DemoStoreService::Choice::Buy, DemoStoreService::Choice::BuyTwice,
                                                    DemoStoreService::Choice::AskParent, DemoStoreService::Choice::Decline,
                                                    DemoStoreService::Choice::Cancel};

// The window's rows, as shares of the game area's height.
constexpr float kPanelTop = 0.22f;
constexpr float kPanelHeight = 0.60f;
// The fifth button runs from 0.395 + 4 * 0.083 = 0.727 to 0.793, inside the panel, which ends at
// 0.22 + 0.60 = 0.82. A sixth row would end at 0.876, below the panel.
constexpr float kFirstButton = 0.395f;
constexpr float kButtonStep = 0.083f;
constexpr float kButtonHeight = 0.066f;

PixelRect Scaled(int w, int h, float x, float y, float rw, float rh) {
  return {std::round(w * x), std::round(h * y), std::round(w * rw), std::round(h * rh)};
}

Color Fill(DemoStoreService::Choice choice) {
  switch (choice) {
    case DemoStoreService::Choice::Buy: return kBuyFill;
    case DemoStoreService::Choice::Decline: return kDeclineFill;
    case DemoStoreService::Choice::Cancel: return kCancelFill;
    default: return kOtherFill;
  }
}
}  // namespace

DemoStoreService::DemoStoreService() : BookedStoreService("demo") {}

void DemoStoreService::InitiatePurchase(const StoreProduct& product) {
  assert(Listener() && "InitiatePurchase before Initialize: nobody would hear the answer");
  // A request made while the window is open is refused, and the window goes on asking about the
  // first product.
  if (IsAsking()) {
    Refuse(product, PurchaseFailure::ExistingPurchasePending);
    return;
  }
  if (const auto refusal = Refusal(product)) {
    Refuse(product, *refusal);
    return;
  }
  // Keeps the pointer FindProduct returns, not the argument's address, because the window stays
  // open long after this call.
  asking = FindProduct(product.id);
}

void DemoStoreService::Update(float realSeconds, Input& input) {
  UpdateAsking(input);  // a choice made this frame is heard this frame
  BookedStoreService::Update(realSeconds, input);
}

void DemoStoreService::AttachTo(DrawSystem& drawing) { drawing.AddOverlay(*this); }

std::string_view DemoStoreService::Caption(Choice choice) {
  switch (choice) {
    case Choice::Buy: return "Buy";
    case Choice::BuyTwice: return "Buy, delivered twice";
    case Choice::AskParent: return "Ask a parent";
    case Choice::Decline: return "Payment declined";
    case Choice::Cancel: return "Cancel";
  }
  return "";
}

PixelRect DemoStoreService::ChoiceRect(Choice choice, int areaWidth, int areaHeight) {
  // The enum value is the row, so reordering Choice moves the buttons: Decline, value 3, starts at
  // 0.395 + 3 * 0.083 = 0.644 of the height.
  const float row = static_cast<float>(static_cast<int>(choice));
  return Scaled(areaWidth, areaHeight, 0.14f, kFirstButton + row * kButtonStep, 0.72f, kButtonHeight);
}

void DemoStoreService::DrawOverlay(Renderer& renderer) {
  // Stored even while no window is open, so the hit test already has the current size when one
  // opens.
  areaWidth = renderer.PixelWidth();
  areaHeight = renderer.PixelHeight();
  if (!IsAsking()) return;
  const float w = static_cast<float>(areaWidth);
  const float h = static_cast<float>(areaHeight);
  // Text follows the shorter side, so a long, narrow area does not blow it up: at 720 by 1280 the
  // title is 50 pixels.
  const float shortSide = std::min(w, h);
  renderer.FillRect({0, 0, w, h}, kDim);
  renderer.FillRect(Scaled(areaWidth, areaHeight, 0.08f, kPanelTop, 0.84f, kPanelHeight), kPanel);
  OverlayPainter::CentredText(renderer, "Demo store", static_cast<int>(shortSide * 0.07f), kWhite, w * 0.5f, h * 0.26f);
  OverlayPainter::CentredText(renderer, asking->id, static_cast<int>(shortSide * 0.05f), kWhite, w * 0.5f, h * 0.315f);
  OverlayPainter::CentredText(renderer, "No money is taken", static_cast<int>(shortSide * 0.035f), kGrey, w * 0.5f,
                              h * 0.36f);
  for (const Choice choice : kChoices)
    OverlayPainter::Button(renderer, ChoiceRect(choice, areaWidth, areaHeight), Caption(choice), Fill(choice), kWhite);
}

void DemoStoreService::UpdateAsking(Input& input) {
  if (!IsAsking()) return;
  // Read before the input is consumed, or the window would lose its own tap. The consuming happens
  // on each frame the window is open, choice or not.
  const std::optional<Choice> choice = ChoiceFrom(input);
  input.ConsumePointer();  // the game underneath sees none of the window's taps or keys
  input.ConsumeKeys();
  if (choice) Answer(*choice);
}

void DemoStoreService::Answer(Choice choice) {
  // Bound to the product itself, so clearing the pointer below leaves this reference usable.
  const StoreProduct& product = *asking;
  asking = nullptr;  // closed before the listener hears, so it may buy again at once
  switch (choice) {
    case Choice::Buy: Charge(product); break;
    case Choice::BuyTwice: Charge(product, true); break;
    case Choice::AskParent: Defer(product); break;
    case Choice::Decline: Refuse(product, PurchaseFailure::PaymentDeclined); break;
    case Choice::Cancel: Refuse(product, PurchaseFailure::UserCancelled); break;
  }
}

std::optional<DemoStoreService::Choice> DemoStoreService::ChoiceFrom(const Input& input) const {
  // Back wins over a tap in the same frame and works before the first draw; a tap needs a drawn
  // area, whose height is 0 until then.
  if (input.BackPressed()) return Choice::Cancel;
  if (!input.PointerWentDown() || areaHeight <= 0) return std::nullopt;
  const Vec2 p = OverlayPainter::ToRendererPixels(input.PointerPosition(), areaHeight);
  for (const Choice choice : kChoices)
    if (OverlayPainter::Contains(ChoiceRect(choice, areaWidth, areaHeight), p)) return choice;
  return std::nullopt;
}

}  // namespace updraft
