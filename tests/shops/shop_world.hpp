#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "game_flow/game_manager.hpp"
#include "platform/services/pref_store.hpp"
#include "shops/shop_menu_manager2.hpp"
#include "world.hpp"

namespace updraft {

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
