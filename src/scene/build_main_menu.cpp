/*
 * Builds the main menu and stores in the game manager the objects it needs later. The holders
 * under "menus" are created first, since the main menu is parented to that object. The menu is
 * split into a top and a bottom group so that its animation can move them apart, and the shop
 * buttons go into the bottom one, driven by a small table. Button presses call straight into the
 * game manager, which must therefore outlive the menu.
 */
#include <array>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/text_label.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {
namespace {

// One row of the shop table. `operation` is the text handed to the button, while the press itself
// calls through `open`, so the two should name the same method.
struct ShopWay {
  const char* name;
  const char* icon;
  const char* caption;
  const char* operation;
  void (GameManager::*open)();
};

// The order here is the order on screen, from left to right.
constexpr std::array<ShopWay, 3> kShopWays{{
    {"charactersBtn", "icon_shop", "HEROES", "GameManager.BringShop", &GameManager::BringShop},
    {"upgradesBtn", "icon_shield", "UPGRADES", "GameManager.BringUpgradesShop", &GameManager::BringUpgradesShop},
    {"coinsBtn", "coin_icon", "COINS", "GameManager.BringCoinsShop", &GameManager::BringCoinsShop},
}};

// The three ways into the shops, in a row beside the character.
void BuildShopButtons(Scene& scene, SceneObject& bottom, GameManager* gm) {
  for (std::size_t i = 0; i < kShopWays.size(); ++i) {
    const ShopWay& way = kShopWays[i];
    // Subtracting 1 centres exactly three buttons: indexes 0, 1 and 2 give -gap, 0 and +gap. A
    // fourth entry would put the row off centre.
    const float x = values::shopButtonsGap * (static_cast<float>(i) - 1);
    ButtonLook look;
    look.size = values::shopButtonSize;
    look.icon = way.icon;
    look.iconSize = values::shopButtonSize * 0.55f;
    look.color = values::menuLilac;
    look.layer = layers::Ui + 2;
    // The member pointer is copied into the handler, so the press doesn't depend on the loop's
    // variables.
    MakeButton(scene, &bottom, way.name, {x, values::shopButtonsY, 0}, look, way.operation,
               [gm, open = way.open] { (gm->*open)(); });
    TextLabel& caption = MakeOutlinedLabel(scene, &bottom, std::string(way.name) + "Caption", way.caption,
                                           {x, values::shopButtonsY - 0.72f, 0}, 0.24f, layers::UiFront);
    // Slightly less than the spacing of the buttons, so that neighbouring captions keep at least
    // 0.1 between them.
    caption.maxWidth = values::shopButtonsGap - 0.1f;
  }
}

}  // namespace

// The title, the play button and the way into the shops; the top group slides up and away and
// the bottom group down when play is pressed.
void SceneBuilder::BuildMainMenu() {
  gm->menus = &MakeObject(scene, ui, "menus");
  gm->newV = &MakeObject(scene, gm->menus, "newV");
  gm->newV2 = &MakeObject(scene, gm->menus, "newV2");
  gm->newV3 = &MakeObject(scene, gm->menus, "newV3");
  gm->newSubMenu = &MakeObject(scene, gm->menus, "newSubMenu");
  gm->newSubMenu2 = &MakeObject(scene, gm->menus, "newSubMenu2");
  gm->newSubMenu3 = &MakeObject(scene, gm->menus, "newSubMenu3");

  SceneObject& menu = MakeObject(scene, gm->menus, "mainMenu", {}, false);
  menu.Add<Animator>(animations::MainMenu());
  gm->mainMenu = &menu;
  Menu("mainMenu", &menu);

  SceneObject& top = MakeObject(scene, &menu, "top");
  MakeSprite(scene, &top, "glow", "shape:circle", {0, 2.55f, 0}, {3.4f, 3.4f}, values::white.WithAlpha(0.25f),
             layers::Ui);
  MakeSprite(scene, &top, "logo", "logo_mark", {0, 2.75f, 0}, {1.9f, 1.9f}, values::white, layers::Ui, 1);
  TextLabel& title = MakeLabel(scene, &top, "title", "Updraft", {0, 1.45f, 0}, 0.9f, values::white, layers::UiFront);
  title.outline = values::ink;
  title.outlineWidth = 0.07f;
  TextLabel& tagline =
      MakeLabel(scene, &top, "tagline", "swipe to dodge, climb forever", {0, 0.85f, 0}, 0.26f, values::ink, layers::UiFront);
  tagline.color = values::ink.WithAlpha(0.8f);

  SceneObject& bottom = MakeObject(scene, &menu, "bottom");
  ButtonLook play;
  play.picture = "button_play";
  play.size = {1.9f, 1.9f};
  play.layer = layers::Ui + 2;
  // Copies the game manager's pointer instead of capturing the builder, so the button still works
  // once the builder is gone.
  MakeButton(scene, &bottom, "playBtn", {0, -0.45f, 0}, play, "GameManager.StartGame", [gm = gm] { gm->StartGame(); });
  TextLabel& hint = MakeLabel(scene, &bottom, "playHint", "PLAY", {0, -1.7f, 0}, 0.34f, values::white, layers::UiFront);
  hint.outline = values::ink;
  hint.outlineWidth = 0.05f;
  BuildShopButtons(scene, bottom, gm);
}

}  // namespace updraft
