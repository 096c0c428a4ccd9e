#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "game_flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/joints/joint_world.hpp"
#include "platform/joints/rigid_body.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/pref_store.hpp"
#include "shops/shop_menu_manager2.hpp"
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

// A thrown piece's body, some time after its throw: it keeps the sideways push it drew (nothing
// damps it), falls at its gravity scale, and spins the way it drew (clockwise when thrown right).
inline void ExpectFlying(const RigidBody& body, float x, float y, float gravityScale, float seconds) {
  EXPECT_FLOAT_EQ(body.Velocity().x, x);
  const float fall = JointWorld::kGravity * gravityScale;
  EXPECT_NEAR(body.Velocity().y, y + fall * seconds, -fall * 0.05f) << "within a step or two of the time given";
  EXPECT_EQ(body.AngularVelocity() < 0, x > 0);
}

using ProfileValues = std::initializer_list<std::pair<std::string_view, int>>;

// The real scene with the characters page open over the main menu. The first launch's gift is
// skipped, so a test's gems are what it saved.
class ShopWorld {
 public:
  explicit ShopWorld(ProfileValues values = {}) {
    world.Prefs().SetInt("FirstTimeLaunch", 2);
    for (const auto& [key, value] : values) world.Prefs().SetInt(key, value);
  }

  // True when the page opened.
  bool Open() {
    world.Step(1.5f);  // the intro parks the character
    if (!world.Press("GameManager.BringShop")) return false;
    world.Step(1.0f);
    return world.Gm().shop->ActiveSelf();
  }

  ShopMenuManager2& Shop() { return *world.Gm().shop2; }
  int Pref(std::string_view key) { return world.Prefs().GetInt(key); }

  World world;
};

}  // namespace updraft
