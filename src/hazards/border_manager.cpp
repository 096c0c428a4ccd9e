/*
 * Sizes the border's box once at start from the camera's view, then copies the camera's height
 * onto the object every frame.
 */
#include "hazards/border_manager.hpp"

#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"

namespace updraft {

void BorderManager::Start() {
  cam = GetScene().mainCamera;
  FitToView();
}

void BorderManager::FitToView() {
  Collider* border = Object().Get<Collider>();
  if (!cam || !border) return;
  // With orthographicSize 5 and the default margins, bottom is -6, the box is 22 tall and its
  // centre sits 5 above the object.
  const float bottom = -(cam->orthographicSize + marginBelow);
  border->shape = ColliderShape::Box;
  border->size = {width, reachAbove - bottom};
  border->offset = {0, (reachAbove + bottom) / 2};
}

void BorderManager::Update() {
  if (!cam) return;
  Vec3 p = Object().Position();
  p.y = cam->Object().Position().y;
  Object().SetPosition(p);
}

}  // namespace updraft
