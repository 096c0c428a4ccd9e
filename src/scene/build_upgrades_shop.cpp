// stand-in: replaced by the upgrades branch at merge
#include "game_flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "scene/scene_builder.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {

void SceneBuilder::BuildUpgradesShop() {
  SceneObject& page = MakeShopPage("upgradesShop");
  gm->upgradesShop = &page;
  UpgradesShopManager* m = gm->upgradesShop2;
  BuildShopTopBar(page, ShopTab::Upgrades, "UpgradesShopManager.CloseShop", [m] { m->CloseShop(); });
}

}  // namespace updraft
