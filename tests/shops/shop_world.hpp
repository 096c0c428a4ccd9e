#pragma once

#include <string_view>

#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "world.hpp"

namespace updraft {

// Where an object shows, as a viewport point of the test world's 540 x 960 window, which shows
// 5.625 x 10 units around the camera.
inline Vec2 ViewportOf(World& world, const SceneObject& object) {
  const Vec3 at = object.Position();
  const Vec3 camera = world.GetScene().mainCamera->Object().Position();
  return {0.5f + (at.x - camera.x) / 5.625f, 0.5f + (at.y - camera.y) / 10.0f};
}

// The main menu has settled and the page that the operation opens has slid in.
inline bool OpenShopPage(World& world, std::string_view operation) {
  world.Step(1.0f);
  if (!world.Press(operation)) return false;
  world.Step(1.0f);
  return true;
}

inline bool OpenCoinsPage(World& world) { return OpenShopPage(world, "GameManager.BringCoinsShop"); }

}  // namespace updraft
