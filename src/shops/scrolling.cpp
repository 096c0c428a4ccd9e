/*
 * Moves a list with the pointer and eases it back into range after release. A press inside the
 * area's collider starts a drag; while moving is set Update runs Drag, otherwise Settle, and then
 * it shows again whatever the list has scrolled back to. Local y is 0 at the top and grows towards
 * yBottom as the player scrolls on. Depending on shop1, the block on buying goes to the upgrades
 * page or to the purchaser.
 */
#include "shops/scrolling.hpp"

#include <algorithm>
#include <cmath>

#include "monetisation/purchaser.hpp"
#include "platform/core/math.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {
namespace {

constexpr float kPointerDepth = 10;  // the camera's distance to the interface

// Skips objects already in the wanted state, since Update gets here every frame.
void SetShown(SceneObject* object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void Scrolling::Awake() {
  cam = GetScene().mainCamera;
  if (shop1) {
    // Climbs the parents and stops at the nearest manager; one assigned beforehand is kept.
    for (SceneObject* o = Object().Parent(); o && !upgradesShopManager; o = o->Parent())
      upgradesShopManager = o->Get<UpgradesShopManager>();
  } else {
    purchaser = Find<Purchaser>();
  }
}

void Scrolling::ResetPlace() {
  resetPlace = false;
  SetListY(0);
}

// Glides to the top over the coming frames, whereas ResetPlace jumps there at once.
void Scrolling::MoveToPlace() {
  if (!cantMove) resetPlace = true;
}

void Scrolling::Update() {
  const Input& input = GetInput();
  // Buttons over the list take the press too: the list listens over its whole area.
  if (input.PointerWentDown() && !cantMove && PointerOverArea()) BeginDrag();
  if (moving) {
    Drag();
  } else {
    Settle();
  }
  ShowScrolledBack(ListY());
}

void Scrolling::BeginDrag() {
  rectYStartPos = ListY();
  clickYStartPos = PointerWorldY();
  moving = true;
  resetPlace = false;
}

void Scrolling::Drag() {
  const Input& input = GetInput();
  if (input.PointerWentUp()) {
    moving = false;
    SetBuyBlock(false);
    return;
  }
  if (!input.PointerHeld()) return;
  const float top = std::max(yBottom, 0.0f) + kOverscroll;  // a list shorter than its area has no room to scroll
  // The list keeps its distance from the pointer: pressed at y 1 with the list at 0.5, a pointer
  // now at 2 gives 2 - 1 + 0.5 = 1.5, which is then clamped.
  placeY = std::clamp(PointerWorldY() - clickYStartPos + rectYStartPos, -kOverscroll, top);
  SetListY(placeY);
  HideScrolledPast(placeY);
  // Once set, the block lasts until the release, even if the list is dragged back to where it
  // began.
  if (std::fabs(placeY - rectYStartPos) > kTapSlack) SetBuyBlock(true);
}

void Scrolling::Settle() {
  const float dt = GetTime().deltaTime;
  // Arriving does not clear resetPlace; the next drag or ResetPlace does.
  if (resetPlace) SetListY(SmoothDamp(ListY(), 0, moveSpeed, kGlideSeconds, dt));
  const float y = ListY();
  if (y > yBottom) {
    SetListY(SmoothDamp(y, yBottom, moveSpeed, kGlideSeconds, dt));
  } else if (y < 0) {
    SetListY(SmoothDamp(y, 0, moveSpeed, kGlideSeconds, dt));
  }
}

// Each threshold implies the ones before it: at y = 3 the first two objects are hidden (1.4 and
// 2.8 are passed) and the third, due at 4.2, is left alone.
void Scrolling::HideScrolledPast(float y) {
  if (y <= kHideFirstY) return;
  SetShown(hideFirst, false);
  if (y <= kHideSecondY) return;
  SetShown(hideSecond, false);
  if (y <= kHideThirdY) return;
  SetShown(hideThird, false);
}

// The mirror of HideScrolledPast, tested from the far end: at y = 3 only the third object is
// shown. The two never disagree at the same y, so running both in one frame causes no flicker.
void Scrolling::ShowScrolledBack(float y) {
  if (y >= kHideThirdY) return;
  SetShown(hideThird, true);
  if (y >= kHideSecondY) return;
  SetShown(hideSecond, true);
  if (y >= kHideFirstY) return;
  SetShown(hideFirst, true);
}

void Scrolling::SetBuyBlock(bool blocked) {
  if (shop1) {
    if (upgradesShopManager) upgradesShopManager->cantPressUpgrades = blocked;
  } else if (purchaser) {
    purchaser->cantPressBuy = blocked;
  }
}

bool Scrolling::PointerOverArea() const {
  const Collider* area = Object().Get<Collider>();
  if (!cam || !area) return false;
  const Vec2 p = GetInput().PointerPosition();
  return area->Contains(cam->ScreenToWorld({p.x, p.y, kPointerDepth}).XY());
}

float Scrolling::PointerWorldY() const {
  if (!cam) return 0;
  const Vec2 p = GetInput().PointerPosition();
  return cam->ScreenToWorld({p.x, p.y, kPointerDepth}).y;
}

float Scrolling::ListY() const { return list ? list->LocalPosition().y : 0; }

void Scrolling::SetListY(float y) {
  if (!list) return;
  const Vec3 p = list->LocalPosition();
  list->SetLocalPosition({p.x, y, p.z});
}

}  // namespace updraft
