#include "platform/store/demo_store_service.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/ads/overlay_painter.hpp"
#include "platform/input/input.hpp"

namespace updraft {

namespace {
constexpr Color kDim{0.05f, 0.05f, 0.08f, 0.75f};
constexpr Color kPanel{0.16f, 0.17f, 0.22f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.7f, 0.7f, 0.74f, 1};
constexpr Color kBuyFill{0.18f, 0.62f, 0.32f, 1};
constexpr Color kCancelFill{0.42f, 0.42f, 0.46f, 1};

PixelRect Scaled(int w, int h, float x, float y, float rw, float rh) {
  return {std::round(w * x), std::round(h * y), std::round(w * rw), std::round(h * rh)};
}
}  // namespace

DemoStoreService::DemoStoreService() {
  refusals.reserve(4);
  delivering.reserve(4);
}

void DemoStoreService::Initialize(StoreListener& storeListener, const std::vector<std::string>& consumableIds) {
  listener = &storeListener;
  initPending = true;
  // Once initialised the products stay as they are: pointers to them are out in the game.
  if (!initialized) catalogue.Define(consumableIds);
}

const StoreProduct* DemoStoreService::FindProduct(std::string_view id) const {
  return initialized ? catalogue.Find(id) : nullptr;
}

void DemoStoreService::InitiatePurchase(const StoreProduct& product) {
  assert(listener && "InitiatePurchase before Initialize: nobody would hear the answer");
  if (!initialized) {
    refusals.push_back({product, PurchaseFailure::PurchasingUnavailable});
    return;
  }
  if (IsAsking()) {
    refusals.push_back({product, PurchaseFailure::ExistingPurchasePending});
    return;
  }
  if (const auto failure = catalogue.CheckPurchase(product)) {
    refusals.push_back({product, *failure});
    return;
  }
  asking = catalogue.Find(product.id);
}

void DemoStoreService::RestoreTransactions(std::function<void(bool)> done) {
  restoreDone = std::move(done);
}

void DemoStoreService::Update(float, Input& input) {
  DeliverInitialization();
  DeliverRefusals();
  DeliverRestore();
  UpdateAsking(input);
}

void DemoStoreService::AttachTo(DrawSystem& drawing) {
  drawing.AddOverlay(*this);
}

PixelRect DemoStoreService::BuyButtonRect(int areaWidth, int areaHeight) {
  return Scaled(areaWidth, areaHeight, 0.14f, 0.57f, 0.33f, 0.07f);
}

PixelRect DemoStoreService::CancelButtonRect(int areaWidth, int areaHeight) {
  return Scaled(areaWidth, areaHeight, 0.53f, 0.57f, 0.33f, 0.07f);
}

void DemoStoreService::DrawOverlay(Renderer& renderer) {
  areaWidth = renderer.PixelWidth();
  areaHeight = renderer.PixelHeight();
  if (!IsAsking()) return;
  const float w = static_cast<float>(areaWidth);
  const float h = static_cast<float>(areaHeight);
  const float shortSide = std::min(w, h);
  renderer.FillRect({0, 0, w, h}, kDim);
  renderer.FillRect(Scaled(areaWidth, areaHeight, 0.08f, 0.33f, 0.84f, 0.35f), kPanel);
  OverlayPainter::CentredText(renderer, "Demo store", static_cast<int>(shortSide * 0.07f), kWhite, w * 0.5f, h * 0.39f);
  OverlayPainter::CentredText(renderer, asking->id, static_cast<int>(shortSide * 0.05f), kWhite, w * 0.5f, h * 0.46f);
  OverlayPainter::CentredText(renderer, "No money is taken", static_cast<int>(shortSide * 0.035f), kGrey, w * 0.5f,
                              h * 0.515f);
  OverlayPainter::Button(renderer, BuyButtonRect(areaWidth, areaHeight), "Buy", kBuyFill, kWhite);
  OverlayPainter::Button(renderer, CancelButtonRect(areaWidth, areaHeight), "Cancel", kCancelFill, kWhite);
}

void DemoStoreService::DeliverInitialization() {
  if (!initPending) return;
  initPending = false;
  initialized = true;
  listener->OnStoreInitialized();
}

void DemoStoreService::DeliverRefusals() {
  if (refusals.empty()) return;
  std::swap(refusals, delivering);
  for (const Refusal& r : delivering) listener->OnPurchaseFailed(r.product, r.reason);
  delivering.clear();
}

void DemoStoreService::DeliverRestore() {
  if (!restoreDone) return;
  auto done = std::move(restoreDone);
  restoreDone = nullptr;
  done(false);  // a desktop has no earlier purchases to report
}

void DemoStoreService::UpdateAsking(Input& input) {
  if (!IsAsking()) return;
  const Choice choice = ChoiceFrom(input);
  input.ConsumePointer();  // the game underneath sees none of the window's taps or keys
  input.ConsumeKeys();
  if (choice == Choice::None) return;
  const StoreProduct& product = *asking;
  asking = nullptr;  // closed before the listener hears, so it may buy again at once
  if (choice == Choice::Buy) {
    listener->OnProcessPurchase(product);
    return;
  }
  listener->OnPurchaseFailed(product, PurchaseFailure::UserCancelled);
}

DemoStoreService::Choice DemoStoreService::ChoiceFrom(const Input& input) const {
  if (input.BackPressed()) return Choice::Cancel;
  if (!input.PointerWentDown() || areaHeight <= 0) return Choice::None;
  const Vec2 p = OverlayPainter::ToRendererPixels(input.PointerPosition(), areaHeight);
  if (OverlayPainter::Contains(BuyButtonRect(areaWidth, areaHeight), p)) return Choice::Buy;
  if (OverlayPainter::Contains(CancelButtonRect(areaWidth, areaHeight), p)) return Choice::Cancel;
  return Choice::None;
}

}  // namespace updraft
