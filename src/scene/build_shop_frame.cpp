#include <array>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

struct TabSpec {
  ShopTab tab;
  const char* name;
  const char* caption;
  const char* operation;
  void (GameManager::*move)();
};

constexpr std::array<TabSpec, 3> kTabs{{
    {ShopTab::Characters, "charactersTab", "HEROES", "GameManager.FromSomeMenuToCharactersMenu",
     &GameManager::FromSomeMenuToCharactersMenu},
    {ShopTab::Upgrades, "upgradesTab", "UPGRADES", "GameManager.FromSomeMenuToUpgradesMenu",
     &GameManager::FromSomeMenuToUpgradesMenu},
    {ShopTab::Coins, "coinsTab", "COINS", "GameManager.FromSomeMenuToCoinsMenu", &GameManager::FromSomeMenuToCoinsMenu},
}};

constexpr float kHeaderTop = 5.7f;  // past the top edge, for screens taller than 9:16

ButtonLook TabLook(const TabSpec& spec, bool chosen) {
  ButtonLook look = WideButtonLook(chosen ? values::shopTabChosenColor : values::shopTabColor, spec.caption,
                                   values::shopTabSize);
  look.captionHeight = 0.24f;
  look.captionColor = chosen ? values::ink : values::white;
  look.layer = layers::ShopHeader + 1;
  return look;
}

}  // namespace

// A page's root: a full-screen panel at the interface's centre that slides in and out, listed
// among the menus by its controller field name. Closed at start.
SceneObject& SceneBuilder::MakeShopPage(std::string name) {
  SceneObject& page = MakeObject(scene, ui, name, {}, false);
  page.Add<Animator>(animations::ShopPage());
  // Down past the bottom edge of a tall screen, and up to the header's top: the page's top edge
  // is its header as it slides.
  constexpr float kBottom = -7;
  MakeSprite(scene, &page, "background", "shape:rect", {0, (kBottom + kHeaderTop) / 2, 0}, {7, kHeaderTop - kBottom},
             values::shopPageColor, layers::ShopPage);
  Menu(page.Name(), &page);
  return page;
}

// The band every shop page shares: its tabs (the page's own drawn as chosen, the other two
// switch straight to their pages) and its close button. The wallet's coins and gems show over it.
void SceneBuilder::BuildShopTopBar(SceneObject& page, ShopTab tab, std::string closeOperation, Callback close) {
  SceneObject& bar = MakeObject(scene, &page, "topBar");
  const float height = kHeaderTop - values::shopHeaderBottom;
  MakeSprite(scene, &bar, "header", "shape:rect", {0, values::shopHeaderBottom + height / 2, 0}, {7, height},
             values::shopHeaderColor, layers::ShopHeader);
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    const TabSpec& spec = kTabs[i];
    const Vec3 at{values::shopTabsLeftX + values::shopTabGap * static_cast<float>(i), values::shopTabsY, 0};
    const ButtonLook look = TabLook(spec, spec.tab == tab);
    if (spec.tab == tab) {
      SceneObject& chosen = MakeSprite(scene, &bar, spec.name, look.picture, at, look.size, look.color, look.layer);
      MakeLabel(scene, &chosen, "caption", look.caption, {}, look.captionHeight, look.captionColor, look.layer + 1);
      continue;
    }
    GameManager* g = gm;
    MakeButton(scene, &bar, spec.name, at, look, spec.operation, [g, move = spec.move] { (g->*move)(); });
  }
  ButtonLook closeLook;
  closeLook.icon = "icon_close";
  closeLook.size = values::shopCloseSize;
  closeLook.iconSize = values::shopCloseSize * 0.55f;
  closeLook.color = values::coral;
  closeLook.layer = layers::ShopHeader + 1;
  MakeButton(scene, &bar, "closeBtn", values::shopCloseSpot, closeLook, std::move(closeOperation), std::move(close));
}

}  // namespace updraft
