// stand-in: replaced by the nav and upgrades branches at merge
#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/physics/body.hpp"
#include "player/fall_from_die_effect.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "shops/shop_menu_manager2.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {

// Gives the upgrades shop a parent and a maker for its particles, and adds a button to the main
// menu and one to the shop. The manager's upgradesShop2, mainMenu, shop and shop2 must be set
// before the call.
void SceneBuilder::BuildShopStandIns() {
  UpgradesShopManager& upgrades = *gm->upgradesShop2;
  upgrades.theParent = &MakeObject(scene, nullptr, "poolingShopParticles");
  // Nothing is spawned here: the maker is stored, and takes its scene and parent from whoever
  // calls it.
  upgrades.spawnPercentFallings = [](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = MakeSprite(s, parent, "particle", "icon_star", {}, {0.3f, 0.3f}, values::gold,
                                layers::PanelFront + 20);
    o.Add<Body>().gravityScale = values::debrisGravityScale;
    o.Add<FallFromDieEffect>();
    return o;
  };
  ButtonLook look;
  look.icon = "icon_shop";
  look.size = {0.9f, 0.9f};
  MakeButton(scene, gm->mainMenu, "shopBtn", {-1.9f, -1.9f, 0}, look, "GameManager.BringShop",
             [gm = gm] { gm->BringShop(); });
  ButtonLook close;
  close.icon = "icon_close";
  close.size = {0.8f, 0.8f};
  close.layer = layers::PanelFront;
  // The page pointer is read once and copied into the callback, so replacing shop2 later would not
  // redirect this button.
  ShopMenuManager2* page = gm->shop2;
  MakeButton(scene, gm->shop, "closeBtn", {2.2f, 4.2f, 0}, close, "ShopMenuManager2.CloseShop",
             [page] { page->CloseShop(); });
}

}  // namespace updraft
