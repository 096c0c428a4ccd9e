// Fitting the 9:16 layout to the real screen: below a notch, and on taller screens.
#include "game_flow/game_manager.hpp"
#include "platform/render/camera.hpp"

namespace updraft {
namespace {

constexpr float kDesignAspect = 0.5625f;  // 9:16
constexpr float kHalfDesignWidth = 2.8125f;

void RaiseBy(SceneObject* holder, float dy) {
  if (!holder) return;
  const Vec3 p = holder->Position();
  holder->SetPosition({p.x, p.y + dy, p.z});
}

}  // namespace

void GameManager::FitToScreen() {
  Camera* camera = GetScene().mainCamera;
  if (!camera) return;
  FitToAspect(*camera);
  LowerBelowNotch(*camera);
}

// The top display drops by the whole depth of the notch, measured with the camera as it will
// draw (a tall screen has fewer pixels to the unit), so nothing of it sits in the unsafe area.
void GameManager::LowerBelowNotch(const Camera& camera) {
  const Screen& screen = GetServices().screen;
  if (screen.safeAreaTop >= screen.height || !newTopGameplayMenu) return;
  const float notchPixels = static_cast<float>(screen.height - screen.safeAreaTop);
  RaiseBy(newTopGameplayMenu, -notchPixels / camera.PixelsPerUnit());
}

// A screen narrower than 9:16 keeps the width and the bottom edge; the extra height goes on top.
void GameManager::FitToAspect(Camera& camera) {
  const Screen& screen = GetServices().screen;
  if (camera.Aspect() >= kDesignAspect) return;
  camera.orthographicSize = kHalfDesignWidth / static_cast<float>(screen.width) * static_cast<float>(screen.height);
  const Vec3 bottom = camera.ScreenToWorld({static_cast<float>(screen.width / 2), 0, 0});
  gap = -5 - bottom.y;
  if (SceneObject* holder = camera.Object().Parent()) RaiseBy(holder, gap);
  cameraUpInDifferentScreenRatio = gap;
  RaiseBy(menus, gap);
  RaiseBy(newDieMenu, gap);
  for (SceneObject* o : {newV, newV2, newV3}) RaiseBy(o, gap / -1.5f);
  for (SceneObject* o : {newSubMenu, newSubMenu2, newSubMenu3}) RaiseBy(o, gap * -0.25f);
  RaiseBy(newGameplayMenu, gap - 0.2f);
  RaiseBy(newWheelTopGrassBg, 2 * gap);
  RaiseBy(newSpawnSystem, 2 * gap);
  RaiseBy(newDieBottomMenu, gap * -2);
  RaiseBy(shieldsMenu, -gap);
  RaiseBy(upgradesMenu, -gap);
  if (settingsRestoreBtn) settingsRestoreBtn->SetActive(false);
}

}  // namespace updraft
