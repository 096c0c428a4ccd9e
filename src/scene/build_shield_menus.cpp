/*
 * Builds the shield bar, the out-of-shields and out-of-coins panels and the two purchase notices,
 * and wires them to the controllers that drive them. BuildShieldMenus runs the job: the bar first,
 * then the two panels, then the Purchaser, which it hands to BuildFailMenu and BuildPendingNote.
 * Controllers receive plain pointers to the objects made here, and the buttons call back into
 * those controllers. The game manager and its upgradesShop2 are dereferenced unchecked, so both
 * must be set before the build, and the player list must be filled by then for players to be
 * linked to the bar.
 */
#include <string>

#include "audio_ui/button.hpp"
#include "game_flow/game_manager.hpp"
#include "monetisation/fail_menu_manager.hpp"
#include "monetisation/purchaser.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "player/player_controller.hpp"
#include "player/shield_menu_manager.hpp"
#include "scene/layers.hpp"
#include "scene/player_animations.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {
namespace {

ButtonLook WideButton(Color color, std::string caption) {
  return WideButtonLook(color, std::move(caption), {2.6f, 0.86f});
}

// Room for a number that starts at `x` on a panel, up to the panel's inner edge.
float RoomOnPanel(float x) {
  // Positions count from the panel's middle, so half its width is the right edge and a negative
  // start gains room. On a panel 4 wide with a margin of 0.2, a number starting at -0.33 gets 2 -
  // 0.2 + 0.33 = 2.13.
  return values::shieldMenuPanelSize.x * 0.5f - values::panelInnerMargin - x;
}

// Non-owning handles to the parts of one panel. The menu is the root that starts inactive and is
// listed among the menus; the body is the parent for contents, so their positions are relative to
// the panel and not to the screen.
struct Panel {
  SceneObject* menu = nullptr;
  SceneObject* body = nullptr;
  Sprite* image = nullptr;
  Sprite* header = nullptr;
  TextLabel* title = nullptr;
};

// An in-run panel over a dimmed course, tinted by the level colours.
Panel MakePanel(Scene& scene, SceneObject* ui, const char* name, std::string_view title) {
  Panel p;
  p.menu = &MakeObject(scene, ui, name, {}, false);
  MakeSprite(scene, p.menu, "dim", "shape:rect", {}, {7, 14}, values::dim, layers::Panel);
  p.body = &MakeObject(scene, p.menu, "body", {0, values::shieldMenuPanelY, 0});
  // Dim, panel and header share one layer, so the order numbers 1 and 2 are what keep the panel
  // over the dim and the header over the panel.
  SceneObject& panel = MakeSprite(scene, p.body, "panel", "panel", {}, values::shieldMenuPanelSize, values::menuColor1,
                                  layers::Panel, 1);
  p.image = panel.Get<Sprite>();
  // Half the height is the panel's top edge, so the header is centred on that edge and stands half
  // above it.
  const float top = values::shieldMenuPanelSize.y * 0.5f;
  SceneObject& header = MakeSprite(scene, p.body, "header", "panel_header", {0, top, 0}, values::menuHeaderSize,
                                   values::menuHeaderColor1, layers::Panel, 2);
  p.header = header.Get<Sprite>();
  p.title = &MakeOutlinedLabel(scene, &header, "title", title, {0, 0.1f, 0}, 0.44f, layers::PanelFront);
  return p;
}

}  // namespace

// The short note a purchase left for someone's approval shows; it lets every tap through.
void SceneBuilder::BuildPendingNote(Purchaser& purchaser) {
  // No collider or button is added to the note, which is what leaves taps to the things beneath
  // it; adding either would make it block them.
  SceneObject& note = MakeObject(scene, ui, "pendingNote", values::pendingNoteSpot, false);
  MakeSprite(scene, &note, "card", "panel", {0, 0, 0}, values::pendingNoteSize, values::white, layers::Panel + 21);
  MakeOutlinedLabel(scene, &note, "title", "Waiting for approval", {0, 0.18f, 0}, 0.34f, layers::Panel + 22);
  MakeLabel(scene, &note, "hint", "the pack arrives once it is approved", {0, -0.26f, 0}, 0.22f, values::ink,
            layers::Panel + 22);
  purchaser.pendingNote = &note;
  Menu("pendingNote", &note);
}

// The shield bar at the foot of the run's screen, and the out-of-shields and out-of-coins menus
// with the purchaser that sells the out-of-coins pack.
void SceneBuilder::BuildShieldMenus() {
  UpgradesShopManager& shop = *gm->upgradesShop2;
  BuildShieldBar();

  // --- out of shields ---
  Panel shields = MakePanel(scene, ui, "OutOfShieldsMenu", UpgradesShopManager::kNoShieldsTitle);
  shop.outOfShieldsTitle = shields.title;
  gm->OutOfShieldsMenu = shields.menu;
  gm->shieldsImage = shields.image;
  gm->shieldsHeaderImage = shields.header;
  Menu("OutOfShieldsMenu", shields.menu);
  SceneObject& icon = MakeSprite(scene, shields.body, "shieldIcon", "icon_shield", {-0.75f, 0.75f, 0}, {1.0f, 1.0f},
                                 values::white, layers::PanelFront);
  shop.shieldImgPosition2 = &icon;
  shop.shieldsAmountOutOfShieldText = &MakeOutlinedLabel(scene, shields.body, "shieldsAmountOutOfShieldText", "x0",
                                                     {-0.1f, 0.75f, 0}, 0.42f, layers::PanelFront, TextAlign::Left);
  shop.shieldsAmountOutOfShieldText->maxWidth = RoomOnPanel(-0.1f);
  // The room is worked out from -0.33, where the number starts, and not from -0.6, where the whole
  // coin amount is placed.
  shop.outOfShieldsTotalCoins = &CoinAmount(scene, shields.body, "outOfShieldsTotalCoins", {-0.6f, 0.05f, 0}, 0.36f,
                                            layers::PanelFront, RoomOnPanel(-0.33f));
  Button& buy = MakeButton(scene, shields.body, "buyShieldBtn", {0, -0.95f, 0}, WideButton(values::playGreen, ""),
                           "UpgradesShopManager.BuyShieldFromOutOfShieldsMenu",
                           [&shop] { shop.BuyShieldFromOutOfShieldsMenu(); });
  // The price hangs on the button's child named "face", so it belongs to the button, and the
  // button's own caption is left empty to make space for it. The child must exist under exactly
  // that name.
  TextLabel& shown = CoinAmount(scene, buy.Object().FindChild("face"), "shieldPrice", {-0.4f, 0.03f, 0}, 0.38f,
                                layers::PanelFront + 1);
  shown.SetText(std::to_string(values::shieldPrice));
  // The close callbacks copy this pointer instead of capturing the builder, so a later tap does
  // not depend on the builder still being alive.
  GameManager* controller = gm;
  // Both close buttons use this spot, slightly inside the top right corner. A panel of 4 by 5
  // would put them at 1.8 and 2.35.
  const float corner = values::shieldMenuPanelSize.x * 0.5f - 0.2f;
  const float top = values::shieldMenuPanelSize.y * 0.5f - 0.15f;
  MakeButton(scene, shields.body, "closeBtn", {corner, top, 0}, CloseButtonLook(), "GameManager.CloseOutOfShieldsMenu",
             [controller] { controller->CloseOutOfShieldsMenu(); });

  // --- out of coins ---
  Panel coins = MakePanel(scene, ui, "OutOfCoinsMenu", "Out of coins");
  gm->OutOfCoinsMenu = coins.menu;
  gm->outOfCoindImage = coins.image;
  gm->outOfCoindHeaderImage = coins.header;
  Menu("OutOfCoinsMenu", coins.menu);
  shop.outOfCoinsTotalCoins = &CoinAmount(scene, coins.body, "outOfCoinsTotalCoins", {-0.6f, 0.85f, 0}, 0.36f,
                                          layers::PanelFront, RoomOnPanel(-0.33f));
  // Made without a parent, unlike the menus, so switching a menu or the interface off does not
  // switch the purchaser off with it.
  Purchaser& purchaser = MakeObject(scene, nullptr, "Purchaser").Add<Purchaser>();
  SceneObject& packPicture = MakeSprite(scene, coins.body, "packPicture", "coin", {0, 0.05f, 0}, {0.9f, 0.9f},
                                        values::white, layers::PanelFront);
  // The picture fills the fifth slot, so coinPositions must already have at least five entries
  // when the component has just been added.
  purchaser.coinPositions[4] = &packPicture;
  Button& pack =
      MakeButton(scene, coins.body, "buy7500CoinsBtn", {0, -0.95f, 0}, WideButton(values::offerGold, ""),
                 "Purchaser.Buy7500CoinsFromOurOfCoins", [&purchaser] { purchaser.Buy7500CoinsFromOurOfCoins(); });
  CoinAmount(scene, pack.Object().FindChild("face"), "packCoins", {-0.55f, 0.03f, 0}, 0.38f, layers::PanelFront + 1)
      .SetText("+" + std::to_string(values::outOfCoinsPack));
  MakeButton(scene, coins.body, "closeBtn", {corner, top, 0}, CloseButtonLook(),
             "GameManager.CloseOutOfCoinsMenuFromOutOfShieldsMenu",
             [controller] { controller->CloseOutOfCoinsMenuFromOutOfShieldsMenu(); });
  BuildFailMenu(purchaser);
  BuildPendingNote(purchaser);
}

// The panel a failed purchase shows for two seconds, or until it is tapped.
void SceneBuilder::BuildFailMenu(Purchaser& purchaser) {
  SceneObject& menu = MakeObject(scene, ui, "failMenu", {0, 0, -1}, false);
  // The collider has the same 7 by 14 size as the dim, so a tap beside the card counts as well as
  // one on it.
  menu.Add<Collider>(ColliderShape::Box, Vec2{7, 14});
  menu.Add<FailMenuManager>();
  // The notice uses layers 20 to 22 above the panels' own, so it shows over an out-of-coins panel
  // that is still open.
  AddSprite(menu, "shape:rect", {7, 14}, values::dim, layers::Panel + 20);
  MakeSprite(scene, &menu, "card", "panel", {0, 0, 0}, {3.8f, 1.7f}, values::white, layers::Panel + 21);
  MakeOutlinedLabel(scene, &menu, "title", "Purchase failed", {0, 0.25f, 0}, 0.4f, layers::Panel + 22);
  MakeLabel(scene, &menu, "hint", "nothing was charged", {0, -0.35f, 0}, 0.26f, values::ink, layers::Panel + 22);
  purchaser.failMenu = &menu;
  Menu("failMenu", &menu);
}

// The bar empties leftwards inside its track while a shield lasts; the icon beside it blinks
// when the shield breaks or runs out.
void SceneBuilder::BuildShieldBar() {
  // The manager sits on the holder, which stays active, while the visible parts go under a group
  // that starts inactive. Hiding the group therefore does not disable the component that has to
  // show it again; keep the manager off the group.
  SceneObject& holder = MakeObject(scene, ui, "shieldsMenu", values::shieldBarSpot);
  gm->shieldsMenu = &holder;
  ShieldMenuManager& bar = holder.Add<ShieldMenuManager>();
  SceneObject& group = MakeObject(scene, &holder, "shieldBarGroup", {}, false);
  bar.parentToHide = &group;
  Menu("shieldBar", &group);
  SceneObject& icon =
      MakeSprite(scene, &group, "icon", "icon_shield", {}, {0.55f, 0.55f}, values::white, layers::UiFront, 2);
  Animator& blink = icon.Add<Animator>(animations::ShieldBubble());
  // Right-aligned at -0.35, so a longer count grows away from the icon, whose left edge is at
  // -0.275.
  bar.shieldsText =
      &MakeOutlinedLabel(scene, &group, "shieldsText", "x0", {-0.35f, 0, 0}, 0.3f, layers::UiFront, TextAlign::Right);
  const Vec3 at{values::barStartX, 0, 0};
  // Track and fill share one centre and the track is 0.1 larger each way, which leaves a rim of
  // 0.05 around the fill.
  SceneObject& track = MakeSprite(scene, &group, "track", "shape:roundrect", at, values::barSize + Vec2{0.1f, 0.1f},
                                  values::barTrack, layers::Ui);
  track.Get<Sprite>()->corner = 0.1f;
  bar.track = &track;
  SceneObject& fill =
      MakeSprite(scene, &group, "shieldBar", "shape:rect", at, values::barSize, values::shieldFillColor, layers::Ui, 1);
  Sprite& fillSprite = *fill.Get<Sprite>();
  // The mask is exactly as large as the full bar, so a full bar shows whole and whatever part of
  // the fill leaves that area is cut off.
  fillSprite.masked = true;
  fillSprite.maskSize = values::barSize;
  bar.shieldBar = &fill;
  // The one bar and the one icon animator are shared by the players in the list; a player added
  // after this loop would have neither pointer.
  for (PlayerController* player : gm->players) {
    player->shieldMenu = &bar;
    player->ShieldOnMenu = &blink;
  }
}

}  // namespace updraft
