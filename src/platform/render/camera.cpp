#include "platform/render/camera.hpp"

#include "platform/core/scene.hpp"

namespace updraft {

void Camera::OnAttached() {
  if (!GetScene().mainCamera) GetScene().mainCamera = this;
}

const Screen& Camera::GetScreen() const { return GetScene().services.screen; }

float Camera::Aspect() const {
  const Screen& s = GetScreen();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

float Camera::PixelsPerUnit() const {
  return static_cast<float>(GetScreen().height) / (2.0f * orthographicSize);
}

Vec3 Camera::ScreenToWorld(Vec3 p) const {
  const Screen& s = GetScreen();
  const float ppu = PixelsPerUnit();
  const Vec3 centre = Object().Position();
  return {centre.x + (p.x - s.width * 0.5f) / ppu, centre.y + (p.y - s.height * 0.5f) / ppu, p.z};
}

Vec3 Camera::WorldToScreen(Vec3 w) const {
  const Screen& s = GetScreen();
  const float ppu = PixelsPerUnit();
  const Vec3 centre = Object().Position();
  return {s.width * 0.5f + (w.x - centre.x) * ppu, s.height * 0.5f + (w.y - centre.y) * ppu, w.z};
}

Vec3 Camera::ScreenToViewport(Vec3 p) const {
  const Screen& s = GetScreen();
  return {p.x / static_cast<float>(s.width), p.y / static_cast<float>(s.height), p.z};
}

Vec3 Camera::ViewportToWorld(Vec3 v) const {
  const Screen& s = GetScreen();
  return ScreenToWorld({v.x * s.width, v.y * s.height, v.z});
}

Vec3 Camera::WorldToViewport(Vec3 w) const { return ScreenToViewport(WorldToScreen(w)); }

}  // namespace updraft
