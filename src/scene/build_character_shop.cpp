// stand-in: replaced by the chars branch at merge
#include "game_flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "scene/scene_builder.hpp"
#include "shops/shop_menu_manager2.hpp"

namespace updraft {

void SceneBuilder::BuildCharacterShop() {
  SceneObject& page = MakeShopPage("shop");
  gm->shop = &page;
  ShopMenuManager2& manager = page.Add<ShopMenuManager2>();
  gm->shop2 = &manager;
  ShopMenuManager2* m = &manager;
  BuildShopTopBar(page, ShopTab::Characters, "ShopMenuManager2.CloseShop", [m] { m->CloseShop(); });
}

}  // namespace updraft
