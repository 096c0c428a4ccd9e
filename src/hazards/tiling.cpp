#include "hazards/tiling.hpp"

#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void Tiling::Start() {
  cam = GetScene().mainCamera;
  for (SceneObject* pic : pics) {
    if (pic) continue;
    if (Log* log = GetServices().log)
      log->Warning("Tiling '" + Object().Name() + "': a picture is missing; it stays still");
    enabled = false;
    return;
  }
  const Sprite* sprite = pics[0]->GetInChildren<Sprite>();
  spriteHeight = sprite ? sprite->size.y : 0;
  a = pics[0]->Position();
  b = pics[1]->Position();
  c = pics[2]->Position();
  if (spriteScaleY == 0) spriteScaleY = 1;
}

void Tiling::Update() {
  if (!cam) return;
  edgeVisiblePositionRUp = pics[0]->Position().y + spriteHeight * 0.5f;
  if (cam->Object().Position().y < edgeVisiblePositionRUp - static_cast<float>(offsetX)) return;
  if (!RunFlags::playing) return;
  MoveLowestUp();
}

// With the order (middle, upper, lower) the lowest goes one height above the upper one, and
// the order is (middle, upper, lower) again.
void Tiling::MoveLowestUp() {
  const Vec3 middle = pics[0]->Position();
  newPosition = {middle.x, middle.y + spriteHeight * 2 * spriteScaleY, middle.z};
  tempBackground = pics[0];
  pics[0] = pics[1];
  pics[1] = pics[2];
  pics[2] = tempBackground;
  pics[1]->SetPosition(newPosition);
}

void Tiling::ResetPosition() {
  // Before the start hook the start positions are not known yet; nothing has moved either.
  if (!HasStarted() || !pics[0] || !pics[1] || !pics[2]) return;
  pics[0]->SetPosition(a);
  pics[1]->SetPosition(b);
  pics[2]->SetPosition(c);
}

void Tiling::ChangeColors() {
  if (!dontChangeColor) ShowPicture(sprite2);
}

void Tiling::ChangeColorsBack() {
  if (!dontChangeColor) ShowPicture(sprite1);
}

void Tiling::ShowPicture(const std::string& picture) {
  for (SceneObject* pic : pics)
    if (Sprite* sprite = pic ? pic->Get<Sprite>() : nullptr) sprite->picture = picture;
}

}  // namespace updraft
